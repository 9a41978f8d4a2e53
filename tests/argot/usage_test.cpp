// The usage model: which token plays which role in each form an argument or
// a command line is shown in. Every output styles by these roles, so a role
// given to the wrong text would show up bold or italic where it should not.
#include "argot/output/usage.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "argot/decl/decl.hpp"

namespace argot::usage {

// Failures read as the roles and texts, not as bytes.
void PrintTo(const Token& token, std::ostream* out) {
    *out << static_cast<int>(token.role) << ":\"" << token.text << '"';
}

}  // namespace argot::usage

namespace {

using namespace argot;
using usage::Form;
using usage::Token;
using R = usage::TokenRole;

constexpr Arg id = Arg::positional("id").make_required();
constexpr Arg titles = Arg::positional("title").with_action(Action::Append);
constexpr Arg genre = Arg::option("genre").with_short('g');
constexpr Arg timeout = Arg::option("timeout").with_value_name("SECS");
constexpr Arg quiet = Arg::flag("quiet", "quiet").with_short('q').make_global();
constexpr Arg verbose = Arg::flag("verbose", "").with_short('v').counted();
constexpr Arg force = Arg::flag("force", "force").make_negatable();
constexpr Arg arch = Arg::option("arch").with_delimiter(',');
constexpr Arg unnamed = Arg::option("the_limit", "limit");

struct FormCase {
    const Arg* arg;
    Form form;
    std::vector<Token> tokens;
};

TEST(Usage, EachFormGivesEveryPartItsRole) {
    const FormCase cases[] = {
        {&id, Form::Brief, {{R::Required, "<"}, {R::Placeholder, "ID"}, {R::Required, ">"}}},
        // A message names a list as a thing to give; the usage line says it may be left out.
        {&titles,
         Form::Brief,
         {{R::Required, "<"}, {R::Placeholder, "TITLE"}, {R::Required, ">"}, {R::Ellipsis, "..."}}},
        {&titles,
         Form::Full,
         {{R::Optional, "["}, {R::Placeholder, "TITLE"}, {R::Optional, "]"}, {R::Ellipsis, "..."}}},
        {&genre,
         Form::Brief,
         {{R::Name, "--genre"},
          {R::Separator, " "},
          {R::Required, "<"},
          {R::Placeholder, "GENRE"},
          {R::Required, ">"}}},
        {&genre,
         Form::Full,
         {{R::Name, "-g"},
          {R::Separator, ", "},
          {R::Name, "--genre"},
          {R::Separator, " "},
          {R::Required, "<"},
          {R::Placeholder, "GENRE"},
          {R::Required, ">"}}},
        {&timeout,
         Form::Aligned,
         {{R::Padding, "  "},
          {R::Padding, "  "},
          {R::Name, "--timeout"},
          {R::Separator, " "},
          {R::Required, "<"},
          {R::Placeholder, "SECS"},
          {R::Required, ">"}}},
        {&timeout,
         Form::Full,
         {{R::Name, "--timeout"},
          {R::Separator, " "},
          {R::Required, "<"},
          {R::Placeholder, "SECS"},
          {R::Required, ">"}}},
        {&quiet, Form::Aligned, {{R::Name, "-q"}, {R::Separator, ", "}, {R::Name, "--quiet"}}},
        // A counted flag takes no value: a name and nothing after it.
        {&verbose, Form::Aligned, {{R::Name, "-v"}}},
        {&verbose, Form::Brief, {{R::Name, "-v"}}},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(std::string(c.arg->id) + " in form " + std::to_string(static_cast<int>(c.form)));
        EXPECT_EQ(usage::of(*c.arg, c.form), c.tokens);
    }
}

// Help's column and a message's usage line write the text alone, made by the
// same steps as the tokens: the same text in every form.
TEST(Usage, PlainTextIsTheTokensText) {
    for (const Arg* arg : {&id, &titles, &genre, &timeout, &quiet, &verbose, &force, &arch, &unnamed}) {
        for (const Form form : {Form::Brief, Form::Full, Form::Aligned}) {
            std::string out = "> ";
            usage::append_plain(out, *arg, form);
            EXPECT_EQ(out, "> " + usage::plain(usage::of(*arg, form))) << arg->id << static_cast<int>(form);
        }
    }
    std::string arch_full;
    usage::append_plain(arch_full, arch, Form::Full);
    EXPECT_EQ(arch_full, "--arch <ARCH[,ARCH...]>");
    EXPECT_EQ(usage::display(force), "--force");
    EXPECT_EQ(usage::plain(usage::of(force, Form::Full)), "--[no-]force");
    EXPECT_EQ(usage::display(unnamed), "--limit <THE_LIMIT>");
}

TEST(Usage, NamesAsACommandLineWritesThem) {
    EXPECT_EQ(usage::name(genre, NameForm::Short), "-g");
    EXPECT_EQ(usage::name(genre, NameForm::Long), "--genre");
    EXPECT_EQ(usage::name(genre), "--genre");
    EXPECT_EQ(usage::name(verbose), "-v");
    EXPECT_EQ(usage::name(titles), "title");  // a positional has no name to type: its id
}

constexpr Arg poll_args[] = {id, Arg::positional("mode"), quiet};
constexpr Command poll{.name = "poll", .args = poll_args};
constexpr const Command* tool_subs[] = {&poll};
constexpr Command tool{.name = "tool", .subcommand_required = true, .subcommands = tool_subs};

TEST(Usage, TheLineNamesThePathThenWhatFollowsIt) {
    const CommandPath root{&tool};
    const CommandPath at{&poll, &root};
    EXPECT_EQ(usage::line(at), (std::vector<Token>{{R::Name, "tool poll"},
                                                   {R::Separator, " "},
                                                   {R::Optional, "["},
                                                   {R::Placeholder, "OPTIONS"},
                                                   {R::Optional, "]"},
                                                   {R::Separator, " "},
                                                   {R::Required, "<"},
                                                   {R::Placeholder, "ID"},
                                                   {R::Required, ">"},
                                                   {R::Separator, " "},
                                                   {R::Optional, "["},
                                                   {R::Placeholder, "MODE"},
                                                   {R::Optional, "]"}}));
    // Only the built-in --help, which the usage does not count as an option.
    EXPECT_EQ(render_usage(root), "Usage: tool <COMMAND>");
}

}  // namespace
