// The engine against a toy tree of its own: what it accepts, what it rejects
// and with which kind, and the texts it shows.
#include "argot/parse/parser.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "argot/parse/check.hpp"
#include "argot/decl/decl.hpp"
#include "argot/error/error.hpp"
#include "argot/decl/index.hpp"
#include "argot/parse/match.hpp"
#include "argot/text/text.hpp"

namespace {

using namespace argot;

// ---- the toy tree: `mail` -------------------------------------------------

constexpr Arg send_args[] = {
    Arg::positional("target").make_required(),
    Arg::positional("from"),
    Arg::option("reply_to", "reply-to").with_help("Answer this sender"),
    Arg::flag("deferred", "deferred").with_help("Spool only"),
};
// An alias listed here is matched when typed but is not suggested for a misspelling: "delivr" gets
// no tip in SubcommandsMatchExactlyAndSuggestOnlyVisibleNames, whereas a name in `visible_aliases`
// does, as "fetc" does for "fetch" in the git tree.
constexpr std::string_view send_aliases[] = {"deliver"};
// Members are named by the id of the argument, so `reply_to` with an underscore, not by the long
// option name `reply-to`.
constexpr std::string_view send_members[] = {"target", "from", "reply_to", "deferred"};
// `required` and `multiple` are left at their defaults here, against which the strict group of
// `pick` can be compared.
constexpr ArgGroup send_groups[] = {{.name = "Send", .members = send_members}};
constexpr Command send_cmd{
    .name = "send", .about = "Send a letter", .aliases = send_aliases, .args = send_args, .groups = send_groups};

// Both integer widths appear here so that each upper bound can be tested. `limit` has a default
// and `small` has none, so an unset `small` is missing from a dump while an unset `limit` reads
// 10.
constexpr Arg count_args[] = {
    Arg::positional("n").with_type(ValueType::U64).make_required(),
    Arg::option("small").with_type(ValueType::U32),
    Arg::option("limit").with_type(ValueType::U64).with_default("10").with_help("How many"),
};
constexpr Command count_cmd{.name = "count", .about = "Count letters", .args = count_args};

// The conflict is declared on `offline` alone, yet it must hold whichever flag comes first on the
// line. The positions are all=0, offline=1, here=2, and the Check test refers to them by number,
// so a reordering here has to be carried over there.
constexpr Arg list_args[] = {
    Arg::flag("all", "all"),
    Arg::flag("offline", "offline").conflicts_with("all"),
    Arg::flag("here", "here"),
};
constexpr Command list_cmd{.name = "list", .about = "List boxes", .args = list_args};

// `words` is a trailing list: once it has its first value, it takes what follows, options
// included. The options therefore work only before that point, which is what the trailing-list
// test walks through.
constexpr Arg note_args[] = {
    Arg::positional("id").make_required(),
    Arg::option("file").with_type(ValueType::Path),
    Arg::option("message").with_short('m'),
    Arg::positional("words").with_action(Action::Append).make_trailing(),
};
constexpr Command note_cmd{.name = "note", .about = "Write a note", .args = note_args};

// The required option stands at position 3, after two optional positionals, so that a report of
// missing arguments has to skip over what may be left out: with only `second` given, positions 0
// and 3 are missing.
constexpr Arg trio_args[] = {
    Arg::positional("first").make_required(),
    Arg::positional("second"),
    Arg::positional("third"),
    Arg::option("sep").make_required(),
};
constexpr Command trio_cmd{.name = "trio", .about = "Three in a row", .args = trio_args};

constexpr Arg secret_args[] = {Arg::positional("x")};
// Hidden means left out of the help listing and of the tips, not refused: `secret s` still parses
// and `help secret` still shows its page.
constexpr Command secret_cmd{.name = "secret", .about = "Not for you", .hidden = true, .args = secret_args};

constexpr Arg pick_args[] = {Arg::flag("a", "a"), Arg::flag("b", "b"), Arg::flag("c", "c")};
// Group members refer to the ids in `pick_args`. The Check test expects them back as positions, so
// "a" and "b" become 0 and 1.
constexpr std::string_view one_of_ab[] = {"a", "b"};
constexpr std::string_view just_c[] = {"c"};
// `one` asks for exactly one of its members: `required` rejects a line with neither --a nor --b,
// and `multiple = false` rejects a line with both. `free` shows that a group without settings adds
// no rule, so --c may be present or absent.
constexpr ArgGroup pick_groups[] = {
    {.name = "one", .members = one_of_ab, .required = true, .multiple = false},
    {.name = "free", .members = just_c},
};
constexpr Command pick_cmd{.name = "pick", .about = "Pick one", .args = pick_args, .groups = pick_groups};

constexpr Arg open_args[] = {Arg::positional("name")};
constexpr Command open_cmd{.name = "open", .about = "Open a box", .args = open_args};
// With no arguments declared, a further word after `close` has nowhere to go and is reported as an
// unknown argument.
constexpr Command close_cmd{.name = "close", .about = "Close a box"};
// Subcommands are held as pointers, so the commands they point to must outlive the tree. At
// namespace scope they have static storage, which also lets their addresses be used in a constant
// expression.
constexpr const Command* box_subs[] = {&open_cmd, &close_cmd};
constexpr Arg box_args[] = {Arg::flag("verbose", "verbose")};
// The two settings answer different lines. `box` with nothing after it shows the help page, while
// `box --verbose` has been given something and so fails with MissingSubcommand instead.
constexpr Command box_cmd{.name = "box",
                          .about = "Boxes",
                          .subcommand_required = true,
                          .help_when_no_args = true,
                          .args = box_args,
                          .subcommands = box_subs};

// The help page lists the commands in this order, leaving out the hidden `secret`, so a change of
// order here changes the expected text in ListsVisibleEntriesInOrderWithAlignedColumns.
constexpr const Command* mail_subs[] = {&send_cmd, &count_cmd,  &list_cmd, &note_cmd,
                                        &trio_cmd, &secret_cmd, &pick_cmd, &box_cmd};
// The version is declared at the root alone, which is why --version and -V are unknown below it.
// There is no `subcommand_required`, so usage lines print `[COMMAND]` in brackets, where `box`
// prints `<COMMAND>`.
constexpr Command mail{.name = "mail",
                       .about = "Toy mail carrier",
                       .version = "2.0.1",
                       .help_when_no_args = true,
                       .subcommands = mail_subs};

// Parses the words after the program's name.
Result<Match> run(const Command& root, std::span<const std::string_view> words) {
    // `parse` expects a whole argument vector whose first word is the program's name, so the
    // root's name is put in front. The vector dies on return but the characters belong to the
    // caller, and the match keeps its own values, as ValuesOutliveTheWordsAndAnyCount checks.
    std::vector<std::string_view> argv{root.name};
    argv.insert(argv.end(), words.begin(), words.end());
    return parse(root, argv);
}
Result<Match> run(const Command& root, std::initializer_list<std::string_view> words) {
    // The span refers to the list's own array, which lives until the end of the caller's full
    // expression, long enough for the parse to finish.
    return run(root, std::span<const std::string_view>(words.begin(), words.size()));
}
Result<Match> run(std::initializer_list<std::string_view> words) {
    return run(mail, words);
}

std::string join(const std::vector<std::string_view>& words) {
    // Words may hold bytes that are not UTF-8, so they go through `lossy_utf8` before they are put
    // in a trace message. Empty words leave just their separator: "send", "", "" becomes "send"
    // with two spaces after it.
    std::string out;
    for (std::string_view w : words) out += (out.empty() ? "" : " ") + lossy_utf8(w);
    return out;
}

// A compact picture of a match: each level's name and the values it holds,
// in declaration order, e.g. "send target=x deferred=false". Taking the
// values also shows that they come out of the match in command-line order.
std::string dump(Match& match) {
    // Dumping empties the match, since every value is taken out. A second dump of the same match
    // would take values twice, which the engine answers with a ProgrammingError, so callers dump a
    // result once and as their last step.
    std::string out(match.command().name);
    for (const Arg& arg : match.command().args) {
        // Each branch below must read with the very type the argument was declared with: a read as
        // another type throws. A new value type that is not held as a string needs a branch of its
        // own here.
        std::vector<std::string> shown;
        if (arg.type == ValueType::U64) {
            for (auto v : match.take_all<std::uint64_t>(arg.id)) shown.push_back(std::to_string(v));
        } else if (arg.type == ValueType::U32) {
            for (auto v : match.take_all<std::uint32_t>(arg.id)) shown.push_back(std::to_string(v));
        } else if (arg.type == ValueType::Bool) {
            for (bool v : match.take_all<bool>(arg.id)) shown.push_back(v ? "true" : "false");
        } else if (arg.type == ValueType::Path) {
            // A path is held as raw bytes and shown as such, without a check that they are text.
            for (auto& v : match.take_all<argot::PathWord>(arg.id)) shown.push_back(v.bytes);
        } else {  // text and choices
            for (auto& v : match.take_all<std::string>(arg.id)) shown.push_back(v);
        }
        // An argument without values leaves no trace in the picture. An empty value given on the
        // line is different: it is one empty string, so `send x ""` would show `from=` with
        // nothing behind it. Flags show up even when not given, because false is recorded for
        // them.
        if (shown.empty()) continue;
        out += " " + std::string(arg.id) + "=";
        // The brackets follow the declaration, not the number of values, so a list with a single
        // word still reads `words=[a]`.
        if (arg.is_list()) {
            out += "[";
            for (std::size_t i = 0; i < shown.size(); ++i) out += (i ? "," : "") + shown[i];
            out += "]";
        } else {
            // An argument that is not a list holds one value at most: a repeat is rejected while
            // parsing, and a counted flag is stored as one number, its total.
            out += shown.front();
        }
    }
    // The subcommand's match is moved out of its parent and held by `sub` while the recursion
    // reads it. Nested levels chain up, as in "mail > box verbose=false > open name=lid".
    if (auto sub = match.take_subcommand()) out += " > " + dump(sub->match);
    return out;
}

// ---- accepted lines --------------------------------------------------------

struct Accept {
    // The words after the program's name; `run` adds the name itself.
    std::vector<std::string_view> words;
    std::string_view expected;
};

// Parses each line with the `mail` tree and compares the dump of the whole match, so a value
// stored at the wrong level, or one too many, fails as surely as a missing one.
void expect_accepted(const std::vector<Accept>& cases) {
    for (const Accept& c : cases) {
        // The trace puts the words of the line into each failure reported below it, since all rows
        // share the same source lines.
        SCOPED_TRACE(join(c.words));
        auto result = run(mail, c.words);
        // ASSERT leaves this function at the first line that is rejected, so later rows are not
        // tried. It is needed because `value()` may not be read from an error. The text after `<<`
        // is built only on failure, when an error is there to be read.
        ASSERT_TRUE(result.ok()) << result.error().debug();
        EXPECT_EQ(dump(result.value()), c.expected);
    }
}

TEST(Parse, PositionalsFillInOrderAndOptionalOnesOnlyFromTheEnd) {
    // Positionals are filled by their order on the line, not by where options stand between them:
    // in `trio a --sep=, b c` the words still land in first, second and third. With two words,
    // `third` is the one left out. An empty word counts as a value, and so does a lone "-".
    expect_accepted({
        {{"send", "x"}, "mail > send target=x deferred=false"},
        {{"send", "x", "y"}, "mail > send target=x from=y deferred=false"},
        {{"trio", "--sep", ",", "a"}, "mail > trio first=a sep=,"},
        {{"trio", "a", "b", "--sep", ","}, "mail > trio first=a second=b sep=,"},
        {{"trio", "a", "--sep=,", "b", "c"}, "mail > trio first=a second=b third=c sep=,"},
        {{"send", "", ""}, "mail > send target= from= deferred=false"},
        {{"send", "-"}, "mail > send target=- deferred=false"},
    });
}

TEST(Parse, OptionsTakeTheNextWordOrAnEqualsValueAnywhere) {
    // A joined value begins after the first "=", so `--reply-to=a=b` gives "a=b" and `--reply-to=`
    // gives an empty value that still counts as given. A separate word may be "-" but not "-1",
    // which needs the joined form. For a short option the "=" is optional: -mhi and -m=hi both
    // give "hi".
    expect_accepted({
        {{"send", "x", "--reply-to", "bob"}, "mail > send target=x reply_to=bob deferred=false"},
        {{"send", "--reply-to", "bob", "x"}, "mail > send target=x reply_to=bob deferred=false"},
        {{"send", "x", "--reply-to=bob", "y"}, "mail > send target=x from=y reply_to=bob deferred=false"},
        {{"send", "x", "--reply-to=a=b"}, "mail > send target=x reply_to=a=b deferred=false"},
        {{"send", "x", "--reply-to="}, "mail > send target=x reply_to= deferred=false"},
        {{"send", "x", "--reply-to=-1"}, "mail > send target=x reply_to=-1 deferred=false"},
        {{"send", "x", "--reply-to", "-"}, "mail > send target=x reply_to=- deferred=false"},
        {{"send", "--deferred", "x"}, "mail > send target=x deferred=true"},
        {{"note", "n1", "-m", "hi"}, "mail > note id=n1 message=hi"},
        {{"note", "n1", "-mhi"}, "mail > note id=n1 message=hi"},
        {{"note", "n1", "-m=hi"}, "mail > note id=n1 message=hi"},
        {{"note", "-m", "hi", "n1"}, "mail > note id=n1 message=hi"},
        {{"note", "n1", "--message", "a b"}, "mail > note id=n1 message=a b"},
    });
}

TEST(Parse, DefaultsGoThroughTheValueParserAndFlagsAreAlwaysPresent) {
    // The long row holds the largest value of each type, 2^64-1 for `n` and 2^32-1 for `small`;
    // one more is rejected in ValuesTheTypeDoesNotAllow. `limit` shows 10 until the line gives
    // another value, and 0 counts as given rather than as absent.
    expect_accepted({
        {{"count", "3"}, "mail > count n=3 limit=10"},
        {{"count", "3", "--limit", "0"}, "mail > count n=3 limit=0"},
        {{"count", "18446744073709551615", "--small", "4294967295"},
         "mail > count n=18446744073709551615 small=4294967295 limit=10"},
        {{"list"}, "mail > list all=false offline=false here=false"},
        {{"list", "--offline", "--here"}, "mail > list all=false offline=true here=true"},
        {{"list", "--here", "--all"}, "mail > list all=true offline=false here=true"},
    });
    // The default is a number in the match, not the text it was declared as.
    auto result = run({"count", "1"});
    ASSERT_TRUE(result.ok());
    auto sub = result.value().take_subcommand();
    ASSERT_TRUE(sub);
    // This read would throw if the match held the text "10", because the type asked for has to be
    // the type stored.
    EXPECT_EQ(sub->match.take_one<std::uint64_t>("limit"), 10u);
}

TEST(Parse, TrailingListTakesEveryWordAfterItsFirstValue) {
    // The meaning of "--" depends on where it stands. Before the first value of `words` it ends
    // the options and is dropped, giving [--file,x]. After the first value it is one more word of
    // the list and is kept, as are --help, -h and -V, which then show no page.
    expect_accepted({
        {{"note", "n1"}, "mail > note id=n1"},
        {{"note", "n1", "a", "b"}, "mail > note id=n1 words=[a,b]"},
        {{"note", "n1", "--file", "f.txt", "a"}, "mail > note id=n1 file=f.txt words=[a]"},
        {{"note", "n1", "a", "--file", "f.txt"}, "mail > note id=n1 words=[a,--file,f.txt]"},
        {{"note", "n1", "a", "-m", "x", "--", "--help", "-h", "-V"},
         "mail > note id=n1 words=[a,-m,x,--,--help,-h,-V]"},
        {{"note", "n1", "--", "--file", "x"}, "mail > note id=n1 words=[--file,x]"},
        {{"note", "n1", "a", "note", "help"}, "mail > note id=n1 words=[a,note,help]"},
    });
}

TEST(Parse, DoubleDashEndsOptions) {
    // The "--" itself is not stored. What follows it fills positionals even when it looks like a
    // flag, so `send -- --deferred --help` gives the target "--deferred" and leaves the flag
    // false.
    expect_accepted({
        {{"send", "--", "-x"}, "mail > send target=-x deferred=false"},
        {{"send", "--", "--deferred", "--help"}, "mail > send target=--deferred from=--help deferred=false"},
        {{"send", "--deferred", "--", "-1"}, "mail > send target=-1 deferred=true"},
        {{"count", "--", "7"}, "mail > count n=7 limit=10"},
    });
}

TEST(Parse, HiddenEntriesAreMatchedAndAliasesRecordTheCanonicalName) {
    // The dump prints the name of the command reached, so `deliver x` gives the same picture as
    // `send x`.
    expect_accepted({
        {{"deliver", "x"}, "mail > send target=x deferred=false"},
        {{"secret"}, "mail > secret"},
        {{"secret", "s"}, "mail > secret x=s"},
        {{"box", "open", "lid"}, "mail > box verbose=false > open name=lid"},
        {{"box", "--verbose", "close"}, "mail > box verbose=true > close"},
    });
    auto result = run({"deliver", "x"});
    ASSERT_TRUE(result.ok());
    // The name recorded beside the match is checked on its own, because the dump reads the name
    // from the command and would not show an alias kept here.
    EXPECT_EQ(result.value().subcommand_name(), "send");
}

TEST(Parse, GroupsConstrainOnlyWhenDeclaredTo) {
    // Group `one` is met by either of its members alone, and adding --c changes nothing, since it
    // belongs to the other group.
    expect_accepted({
        {{"pick", "--a"}, "mail > pick a=true b=false c=false"},
        {{"pick", "--b", "--c"}, "mail > pick a=false b=true c=true"},
        // `send` carries a group with default settings: neither none nor all
        // of its members trouble it.
        {{"send", "x", "y", "--reply-to", "r", "--deferred"}, "mail > send target=x from=y reply_to=r deferred=true"},
    });
}

TEST(Parse, InvalidUtf8IsAcceptedInAPathButNotInText) {
    // Neither byte can occur anywhere in valid UTF-8, so a path that comes back unchanged shows
    // that no check or replacement was made on the way.
    auto path = run({"note", "n1", "--file", "\xFF\xFE"});
    ASSERT_TRUE(path.ok()) << path.error().debug();
    auto sub = path.value().take_subcommand();
    ASSERT_TRUE(sub);
    const auto file = sub->match.take_one<argot::PathWord>("file");
    ASSERT_TRUE(file);
    // Compared byte for byte: a replacement character in place of a bad byte would fail here.
    EXPECT_EQ(file->bytes, "\xFF\xFE");

    // One bad value for each way text can arrive: a positional, a joined long option, a word of a
    // trailing list and a joined short option. The bytes differ too: \xC3 starts a sequence that
    // never goes on, and \xED\xA0\x80 spells a surrogate, which UTF-8 does not allow.
    for (auto words : {std::vector<std::string_view>{"send", "\xFF"},
                       {"send", "x", "--reply-to=\xC3"},
                       {"note", "n1", "ok", "\xED\xA0\x80"},
                       {"note", "n1", "-m\xFF"}}) {
        SCOPED_TRACE(join(words));
        auto result = run(mail, words);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().kind, ErrorKind::InvalidUtf8);
        // The error may speak of the bad word, but what it prints must itself be valid text.
        EXPECT_TRUE(is_valid_utf8(result.error().display()));
    }
}

TEST(Taking, ValuesAreTakenOnceByIdOrByPosition) {
    auto result = run({"send", "x", "--reply-to", "bob"});
    ASSERT_TRUE(result.ok());
    auto sub = result.value().take_subcommand();
    ASSERT_TRUE(sub);
    // The first take moved the subcommand out, so the parent has none left to give.
    EXPECT_FALSE(result.value().take_subcommand());
    // A reference into `sub`, which must stay alive for the rest of the test.
    Match& send = sub->match;
    EXPECT_TRUE(send.contains("reply_to"));
    EXPECT_EQ(send.take_one<std::string>("reply_to"), "bob");
    // `contains` tells what can still be taken, not what was on the line, so it turns false once
    // the value is out.
    EXPECT_FALSE(send.contains("reply_to"));
    // Not given: nothing, however often asked.
    EXPECT_FALSE(send.contains("from"));
    // Asking twice is allowed here because there was no value to begin with. For a value that was
    // present, a second take throws, as the death test below shows.
    EXPECT_EQ(send.take_one<std::string>("from"), std::nullopt);
    EXPECT_EQ(send.take_one<std::string>("from"), std::nullopt);

    // Resolved while compiling; a wrong id or type would not compile.
    constexpr ArgRef<std::string> target{send_cmd, "target"};
    // A reference can be made from the bare argument array as well as from the command that
    // carries it.
    constexpr ArgRef<bool> deferred{send_args, "deferred"};
    // The index is the position in the declaration: `target` is first in `send_args` and
    // `deferred` fourth, hence 0 and 3.
    static_assert(target.index() == 0 && deferred.index() == 3);
    EXPECT_EQ(send.take_one(target), "x");
    // A flag that was not given still yields one element, the recorded false, and not an empty
    // list.
    EXPECT_EQ(send.take_all(deferred), std::vector<bool>{false});
}

// Every level's words go into the one match, each at its depth: a level
// read in place and left is gone, and a subcommand set in its place holds
// only its own values, at every depth below.
TEST(Taking, ASubcommandLeftLeavesNothingToTheNext) {
    // `enter_subcommand` makes the same Match object stand for the level below, so each later call
    // reads `box` or `open` depending on the enters and leaves before it. The order of the calls
    // is the test.
    auto result = run({"box", "--verbose", "open", "lid"});
    ASSERT_TRUE(result.ok());
    Match& match = result.value();
    ASSERT_TRUE(match.enter_subcommand());  // box
    // Read while the match stands at `box`; the same call one level further out or in would name
    // an id that level does not have.
    EXPECT_EQ(match.take_one<bool>("verbose"), true);
    ASSERT_TRUE(match.enter_subcommand());  // open
    EXPECT_EQ(match.command().name, "open");
    // `name` is looked at but not taken, so that a value is still present when the level is left.
    // Only then can the later check show that leaving dropped it.
    EXPECT_TRUE(match.contains("name"));
    match.leave_subcommand();
    // The match stands at `box` again, with its subcommand spent: it can be neither named, taken
    // nor entered a second time.
    EXPECT_FALSE(match.subcommand_name());
    EXPECT_FALSE(match.take_subcommand());
    EXPECT_FALSE(match.enter_subcommand());
    // Attached below `box`, the current level. The fresh match holds no values, so a `name` found
    // in it afterwards could only be the old "lid".
    match.set_subcommand("open", Match(open_cmd));
    ASSERT_TRUE(match.enter_subcommand());
    EXPECT_FALSE(match.contains("name"));
    // The first call leaves the new `open` for `box`, the second leaves `box` for the root.
    match.leave_subcommand();
    match.leave_subcommand();
    EXPECT_FALSE(match.take_subcommand());
    // Two levels left: a new box holds neither the old box's values nor its open.
    match.set_subcommand("box", Match(box_cmd));
    ASSERT_TRUE(match.enter_subcommand());
    EXPECT_FALSE(match.contains("verbose"));
    // The old box had an `open` below it. If leaving had cleared only one level, it would turn up
    // again here.
    EXPECT_FALSE(match.enter_subcommand());
}

// A wrong read is the program's fault: it is thrown, naming the id, instead
// of passing an empty result off as an argument the user did not give.
TEST(TakingDeathTest, AWrongReadIsAProgrammingErrorNamingTheId) {
    // The message of the error the read throws on the subcommand's match.
    const auto error_of = [](std::initializer_list<std::string_view> words, auto read) -> std::string {
        // A failed parse or a missing subcommand is returned as text instead of being asserted,
        // because the lambda returns a string. The text then differs from the row's expected
        // message and the row fails with the reason in view.
        auto result = run(words);
        if (!result.ok()) return "parse failed: " + result.error().debug();
        auto sub = result.value().take_subcommand();
        if (!sub) return "no subcommand";
        try {
            // The error has to be caught while `sub` still exists, and its text is returned as a
            // string of its own, so nothing refers to the match afterwards.
            read(sub->match);
        } catch (const ProgrammingError& error) {
            return error.what();
        }
        // Reached when the read did not throw, which no row expects.
        return "no programming error";
    };
    // `id` is at position 0 of `note`, and `send` has a position 0 as well. A check of the range
    // alone would hand out `target`, so the reference has to be tied to its command.
    constexpr ArgRef<std::string> note_id{note_cmd, "id"};
    struct Row {
        std::string got;
        std::string_view message;
    };
    // The reads run while this array is being filled; the loop below only compares texts. Between
    // them the rows cover a wrong type, an unknown id for one value and for all, a second take of
    // a value and of a list, and a reference made for another command.
    const Row rows[] = {
        {error_of({"count", "7"}, [](Match& m) { static_cast<void>(m.take_one<std::uint32_t>("n")); }),
         "read as another type than its values: \"n\" of command \"count\""},
        {error_of({"send", "x"}, [](Match& m) { static_cast<void>(m.take_one<std::string>("taget")); }),
         "no argument has the id \"taget\" of command \"send\""},
        {error_of({"send", "x"}, [](Match& m) { static_cast<void>(m.take_all<std::string>("nosuch")); }),
         "no argument has the id \"nosuch\" of command \"send\""},
        {error_of({"send", "x"},
                  [](Match& m) {
                      // The first take succeeds and the second is the one that throws.
                      static_cast<void>(m.take_one<std::string>("target"));
                      static_cast<void>(m.take_one<std::string>("target"));
                  }),
         "a value was taken twice from \"target\" of command \"send\""},
        {error_of({"note", "n", "a", "b"},
                  [](Match& m) {
                      static_cast<void>(m.take_all<std::string>("words"));
                      static_cast<void>(m.take_all<std::string>("words"));
                  }),
         "a value was taken twice from \"words\" of command \"note\""},
        {error_of({"send", "x"}, [&](Match& m) { static_cast<void>(m.take_one(note_id)); }),
         "read by the position of another command's argument \"id\" of command \"send\""},
    };
    // The fixed prefix is added here so that the rows hold only the part that differs.
    for (const Row& row : rows) EXPECT_EQ(row.got, "argot: programming error: " + std::string(row.message));

    // Uncaught, it still ends the program with its message.
    EXPECT_DEATH(
        []() noexcept {
            // No parse is needed: the id is looked up in the command, so an empty match will do.
            // The exception cannot leave a `noexcept` lambda, so `std::terminate` runs, and the
            // death test looks for the message in what the dying process wrote to stderr.
            Match match(send_cmd);
            static_cast<void>(match.take_one<std::string>("taget"));
        }(),
        "argot: programming error: no argument has the id \"taget\" of command \"send\"");
}

// ---- rejected lines --------------------------------------------------------

struct Rejected {
    std::vector<std::string_view> words;
    ErrorKind kind;
    // Left empty it pins nothing, since an empty text is found at the start of every message; such
    // a row checks the kind alone.
    std::string_view in_message{};  // a part of the message worth pinning
};

// The counterpart of `expect_accepted`: each line must fail with the kind named and with a message
// that contains the given part. The first line that is accepted ends the run over the rows.
void expect_rejected(const std::vector<Rejected>& cases) {
    for (const Rejected& c : cases) {
        SCOPED_TRACE(join(c.words));
        auto result = run(mail, c.words);
        ASSERT_FALSE(result.ok()) << dump(result.value());
        // The kinds are compared by name so that a failure prints words instead of numbers.
        EXPECT_EQ(kind_name(result.error().kind), kind_name(c.kind)) << result.error().debug();
        EXPECT_NE(result.error().message().find(c.in_message), std::string::npos) << result.error().debug();
    }
}

TEST(Reject, WordsTheCommandDoesNotTake) {
    // The first word that has no place is the one named: `send` holds two positionals, so "c" is
    // reported, and `trio` holds three, so "d" is. "-1" counts as an option here, not as a number.
    // Missing arguments are named in the form the usage prints, `<TARGET>` or `--sep <SEP>`.
    expect_rejected({
        {{"send"}, ErrorKind::MissingRequiredArgument, "<TARGET>"},
        {{"send", "--deferred"}, ErrorKind::MissingRequiredArgument, "<TARGET>"},
        {{"send", "a", "b", "c"}, ErrorKind::UnknownArgument, "unexpected argument 'c' found"},
        {{"list", "x"}, ErrorKind::UnknownArgument, "'x'"},
        {{"box", "close", "x"}, ErrorKind::UnknownArgument, "'x'"},
        {{"send", "x", "--nosuch"}, ErrorKind::UnknownArgument, "'--nosuch'"},
        {{"send", "x", "-q"}, ErrorKind::UnknownArgument, "'-q'"},
        {{"send", "x", "-1"}, ErrorKind::UnknownArgument, "'-1'"},
        {{"trio", "a"}, ErrorKind::MissingRequiredArgument, "--sep <SEP>"},
        {{"trio", "--sep", ","}, ErrorKind::MissingRequiredArgument, "<FIRST>"},
        {{"trio", "--sep", ",", "a", "b", "c", "d"}, ErrorKind::UnknownArgument, "'d'"},
        {{"note"}, ErrorKind::MissingRequiredArgument, "<ID>"},
    });
}

TEST(Reject, OptionsWithoutTheirValueOrFlagsWithOne) {
    // A following word that starts with a dash is not taken as the value, whether it is a declared
    // flag or "-1", so the option is reported as lacking one. In the other direction, the "="
    // alone is enough to give a flag a value: `--deferred=` fails although nothing follows it.
    expect_rejected({
        {{"send", "x", "--reply-to"}, ErrorKind::InvalidValue, "a value is required for '--reply-to <REPLY_TO>'"},
        {{"send", "x", "--reply-to", "--deferred"}, ErrorKind::InvalidValue, "--reply-to <REPLY_TO>"},
        {{"send", "x", "--reply-to", "-1"}, ErrorKind::InvalidValue, "--reply-to <REPLY_TO>"},
        {{"note", "n1", "-m"}, ErrorKind::InvalidValue, "--message <MESSAGE>"},
        {{"send", "x", "--deferred=yes"}, ErrorKind::TooManyValues, "'yes'"},
        {{"send", "x", "--deferred="}, ErrorKind::TooManyValues, ""},
    });
}

// The built-in flags are flags like any other: a value given to one is
// rejected in the same words, not taken as a request.
TEST(Reject, BuiltInFlagsTakeNoValue) {
    // Returns the message for comparison in full. EXPECT and an early return stand in place of
    // ASSERT, which cannot be used in a lambda that returns a value.
    const auto message = [](std::initializer_list<std::string_view> words) {
        auto result = run(words);
        EXPECT_FALSE(result.ok());
        if (result.ok()) return std::string();
        EXPECT_EQ(result.error().kind, ErrorKind::TooManyValues) << result.error().debug();
        return result.error().message();
    };
    // The wording for a declared flag comes first, as the measure for the built-in ones below.
    EXPECT_EQ(message({"send", "x", "--deferred=yes"}),
              "unexpected value 'yes' for '--deferred' found; no more were expected");
    EXPECT_EQ(message({"--help=x"}), "unexpected value 'x' for '--help' found; no more were expected");
    EXPECT_EQ(message({"send", "--help="}), "unexpected value '' for '--help' found; no more were expected");
    EXPECT_EQ(message({"--version=1"}), "unexpected value '1' for '--version' found; no more were expected");
    // The "=" makes the difference for a short flag: `-h=x` is a flag given a value and is
    // rejected, while in `-hx` the help is shown as soon as the h is reached, as the Cluster test
    // shows.
    EXPECT_EQ(message({"-h=x"}), "unexpected value 'x' for '-h' found; no more were expected");
    EXPECT_EQ(message({"-V=1"}), "unexpected value '1' for '-V' found; no more were expected");
}

TEST(Reject, ValuesTheTypeDoesNotAllow) {
    // Shared by the rows where the type's range is the whole explanation.
    constexpr std::string_view any_u64 = "expected a decimal number from 0 to 18446744073709551615";
    // The first number is 2^64, one past the largest `u64`, and 4294967296 is one past the largest
    // `u32`. Signs, prefixes, spaces and points are refused instead of being skipped. "-0" without
    // "--" is an unknown option; behind "--" it is a value that is not a plain decimal, whereas
    // "-1" gets the wording for negative numbers.
    expect_rejected({
        {{"count", "18446744073709551616"},
         ErrorKind::ValueValidation,
         "invalid value '18446744073709551616' for '<N>': expected a decimal number from 0 to 18446744073709551615"},
        {{"count", "+5"}, ErrorKind::ValueValidation, any_u64},
        {{"count", "0x10"}, ErrorKind::ValueValidation, any_u64},
        {{"count", " 5"}, ErrorKind::ValueValidation, any_u64},
        {{"count", "1.0"}, ErrorKind::ValueValidation, any_u64},
        {{"count", "-0"}, ErrorKind::UnknownArgument, "'-0'"},
        {{"count", "--", "-0"}, ErrorKind::ValueValidation, any_u64},
        {{"count", ""}, ErrorKind::ValueValidation, "invalid value '' for '<N>': expected a decimal number"},
        {{"count", "--", "-1"},
         ErrorKind::ValueValidation,
         "invalid value '-1' for '<N>': negative numbers are not accepted"},
        {{"count", "1", "--limit=-1"},
         ErrorKind::ValueValidation,
         "'--limit <LIMIT>': negative numbers are not accepted"},
        {{"count", "1", "--small", "4294967296"},
         ErrorKind::ValueValidation,
         "invalid value '4294967296' for '--small <SMALL>': expected a decimal number from 0 to 4294967295"},
    });
}

// Advice is given only where following it would succeed.
TEST(Reject, TipsOnlyForFormsThatWouldBeAccepted) {
    struct Case {
        std::vector<std::string_view> words;
        ErrorKind kind;
        // Compared in full, so an empty text demands that no tip is given.
        std::string_view tip;
    };
    // The same mistake gets a tip or none depending on the argument. "-1" can be a `reply_to`, so
    // the joined form is offered, but not a number, so `--limit -5` is told that negatives are
    // refused. `send x -1` still has `from` free for "-- -1", while `list` has no positional at
    // all. --version is suggested at the root but not below it, where it is not declared.
    const std::vector<Case> cases = {
        {{"send", "x", "--reply-to", "-1"}, ErrorKind::InvalidValue, "to pass '-1' as the value, use '--reply-to=-1'"},
        {{"note", "n1", "-m", "-x"}, ErrorKind::InvalidValue, "to pass '-x' as the value, use '-m-x'"},
        {{"count", "1", "--limit", "-5"}, ErrorKind::InvalidValue, "negative numbers are not accepted"},
        {{"count", "1", "--limit", "--small"}, ErrorKind::InvalidValue, ""},
        {{"send", "x", "--reply-to", "-\xFF"}, ErrorKind::InvalidValue, ""},
        {{"send", "x", "-1"}, ErrorKind::UnknownArgument, "to pass '-1' as a value, use '-- -1'"},
        {{"count", "-1"}, ErrorKind::UnknownArgument, ""},
        {{"list", "-1"}, ErrorKind::UnknownArgument, ""},
        // A near miss is offered only among the names the command has.
        {{"--versoin"}, ErrorKind::UnknownArgument, "a similar argument exists: '--version'"},
        {{"send", "x", "--versoin"}, ErrorKind::UnknownArgument, ""},
        {{"send", "x", "--hepl"}, ErrorKind::UnknownArgument, "a similar argument exists: '--help'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(join(c.words));
        auto result = run(mail, c.words);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().kind, c.kind) << result.error().debug();
        EXPECT_EQ(result.error().tip(), c.tip);
    }
}

TEST(Reject, RepeatsAndConflictsInEitherOrder) {
    // The message names `--offline` first in both orders because the conflict is declared on it,
    // not because of its place on the line. A repeat is counted by argument and not by spelling,
    // so -m followed by --message is one. `pick --c` still lacks a member of the required group.
    expect_rejected({
        {{"list", "--all", "--offline"}, ErrorKind::ArgumentConflict, "'--offline' cannot be used with '--all'"},
        {{"list", "--offline", "--all"}, ErrorKind::ArgumentConflict, "'--offline' cannot be used with '--all'"},
        {{"list", "--all", "--here", "--offline"}, ErrorKind::ArgumentConflict, ""},
        {{"list", "--all", "--all"}, ErrorKind::ArgumentConflict, "cannot be used multiple times"},
        {{"send", "x", "--reply-to", "a", "--reply-to", "b"}, ErrorKind::ArgumentConflict, "multiple times"},
        {{"note", "n1", "-m", "a", "--message=b"}, ErrorKind::ArgumentConflict, "multiple times"},
        {{"pick"}, ErrorKind::MissingRequiredArgument, "--a"},
        {{"pick", "--c"}, ErrorKind::MissingRequiredArgument, "--b"},
        {{"pick", "--a", "--b"}, ErrorKind::ArgumentConflict, "only one"},
    });
}

// Checking reads a match alone, however it was filled, and names the rule
// broken and its arguments by position, before any error is made or worded.
TEST(Check, FindsTheRuleBrokenAsFacts) {
    // Both are static because a constant that refers to another object needs that object to have
    // static storage. The default "ten" compiles: it is read as a number only when a match is
    // completed.
    static constexpr Arg bad_default_args[] = {Arg::option("limit").with_type(ValueType::U64).with_default("ten")};
    static constexpr Command bad_default{.name = "count", .args = bad_default_args};
    struct Case {
        // Held by reference, which is sound because every command used below has static storage.
        const Command& command;
        // Positions in the command's argument list, not ids.
        std::vector<std::size_t> given;
        Violation expected;
    };
    // Traced by position: `list` with 0 and 1 given has --offline (1) clashing with --all (0).
    // `trio` with only 1 given lacks 0 and 3. `pick` with only 2 given has none of 0 and 1. `box`
    // with nothing given reports the missing subcommand; showing help instead is not decided at
    // this step.
    const std::vector<Case> cases = {
        {box_cmd, {}, violation::SubcommandMissing{}},
        {list_cmd, {0, 1}, violation::Conflict{.given = 1, .other = 0}},
        {trio_cmd, {1}, violation::RequiredMissing{{0, 3}}},
        {pick_cmd, {2}, violation::NoneOf{{0, 1}}},
        {pick_cmd, {0, 1}, violation::OnlyOneOf{{0, 1}}},
        {bad_default,
         {},
         violation::InvalidDefault{.arg = 0,
                                   .problem = {.kind = ErrorKind::ValueValidation, .reason = Reason::NotDecimal}}},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(k);
        Match match(c.command);
        // The value is `true` even for arguments that are declared as text, such as `second` of
        // `trio`: these rules look at whether an argument is present, not at what it holds.
        for (const std::size_t i : c.given) match.add(i, Value{true});
        const std::optional<Violation> broken = check_and_complete(match);
        ASSERT_TRUE(broken.has_value());
        // The variant's index says which rule was broken. Once it is known to be equal, each
        // `std::get` on the expected value below reads the alternative it holds and cannot throw.
        // It is also the whole check for SubcommandMissing, which has no branch of its own.
        ASSERT_EQ(broken->index(), c.expected.index());
        if (const auto* conflict = std::get_if<violation::Conflict>(&*broken)) {
            EXPECT_EQ(conflict->given, std::get<violation::Conflict>(c.expected).given);
            EXPECT_EQ(conflict->other, std::get<violation::Conflict>(c.expected).other);
        } else if (const auto* missing = std::get_if<violation::RequiredMissing>(&*broken)) {
            EXPECT_EQ(missing->args, std::get<violation::RequiredMissing>(c.expected).args);
        } else if (const auto* group = std::get_if<violation::OnlyOneOf>(&*broken)) {
            EXPECT_EQ(group->members, std::get<violation::OnlyOneOf>(c.expected).members);
        } else if (const auto* none = std::get_if<violation::NoneOf>(&*broken)) {
            EXPECT_EQ(none->members, std::get<violation::NoneOf>(c.expected).members);
        } else if (const auto* invalid = std::get_if<violation::InvalidDefault>(&*broken)) {
            // The default at fault is found by position, and its problem is the plain reason, with
            // no wording yet.
            EXPECT_EQ(invalid->arg, std::get<violation::InvalidDefault>(c.expected).arg);
            EXPECT_EQ(invalid->problem.reason, Reason::NotDecimal);
        }
    }
    // Nothing broken: flags not given record false.
    Match fine(list_cmd);
    // The call changes the match as well as checking it. `fine` starts without values, and the
    // false read on the next line was put there by this step.
    EXPECT_FALSE(check_and_complete(fine).has_value());
    EXPECT_EQ(fine.take_one<bool>("here"), false);
}

TEST(Reject, SubcommandsMatchExactlyAndSuggestOnlyVisibleNames) {
    struct Case {
        std::vector<std::string_view> words;
        std::string_view tip;
    };
    // "Send" is rejected although only its case differs, but it is close enough for a tip.
    // "delivr" and "secre" are as close to an alias and a hidden command, and giving them away
    // would list what the help leaves out. The built-in `help` is suggested like a declared name,
    // and "zzz" is near nothing.
    const std::vector<Case> cases = {
        {{"sedn", "x"}, "a similar subcommand exists: 'send'"},
        {{"sen", "x"}, "a similar subcommand exists: 'send'"},
        {{"Send", "x"}, "a similar subcommand exists: 'send'"},
        {{"delivr", "x"}, ""},
        {{"secre"}, ""},
        {{"hlep"}, "a similar subcommand exists: 'help'"},
        {{"box", "opne"}, "a similar subcommand exists: 'open'"},
        {{"zzz"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(join(c.words));
        auto result = run(mail, c.words);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().kind, ErrorKind::InvalidSubcommand);
        EXPECT_EQ(result.error().tip(), c.tip);
    }
    // Options get the same treatment with a wording of their own: argument instead of subcommand.
    auto option = run({"send", "x", "--deferd"});
    ASSERT_FALSE(option.ok());
    EXPECT_EQ(option.error().kind, ErrorKind::UnknownArgument);
    EXPECT_EQ(option.error().tip(), "a similar argument exists: '--deferred'");
}

// ---- an indexed tree and the values a match holds ----------------------------

constexpr Command indexed_send = indexed<send_cmd>;
constexpr Command indexed_list = indexed<list_cmd>;
constexpr Command indexed_note = indexed<note_cmd>;
constexpr Command indexed_trio = indexed<trio_cmd>;
constexpr Command indexed_pick = indexed<pick_cmd>;
constexpr Command indexed_open = indexed<open_cmd>;
// `close` stays without an index on purpose in this mix: a tree may hold indexed and plain
// commands side by side. It has no arguments or subcommands to look up.
constexpr const Command* indexed_box_subs[] = {&indexed_open, &close_cmd};
// Indexing `box_cmd` directly would keep its plain children. So a copy is first pointed at the
// indexed ones and kept as a constant, which is then indexed itself on the line after.
constexpr Command plain_indexed_box = [] {
    Command box = box_cmd;
    box.subcommands = indexed_box_subs;
    return box;
}();
constexpr Command indexed_box = indexed<plain_indexed_box>;
// The same entries in the same order as `mail_subs`, since the outcomes compared below include
// help pages and tips. `count` and `secret` stay plain, so searches at one level meet both sorts.
constexpr const Command* indexed_mail_subs[] = {&indexed_send, &count_cmd,  &indexed_list, &indexed_note,
                                                &indexed_trio, &secret_cmd, &indexed_pick, &indexed_box};
constexpr Command plain_indexed_mail = [] {
    // Built from the leaves up, as for `box`: children first, then a copy of the root that points
    // at them, then the index over that copy.
    Command root = mail;
    root.subcommands = indexed_mail_subs;
    return root;
}();
// The root of the tree that the Index test runs against the plain `mail`.
constexpr Command indexed_mail = indexed<plain_indexed_mail>;

// Taken by value because dumping a match empties it. An accepted line gives its dump. A rejected
// one gives the debug text and the displayed text together, so the kind, the message, the tip and
// the usage all have to agree.
std::string outcome(Result<Match> result) {
    return result ? dump(result.value()) : result.error().debug() + " " + result.error().display();
}

// The index only finds faster what a search in turn finds: names, aliases,
// the built-in flags and `help`, the next positional, and every check.
TEST(Index, AnIndexedTreeParsesAsThePlainOne) {
    // The lines go through every kind of lookup: names, aliases, near misses, short and long
    // options, trailing words, group rules, missing arguments, help paths and the version. The
    // empty row is the call without any argument.
    const std::vector<std::vector<std::string_view>> lines = {
        {"send", "x", "y", "--reply-to", "z", "--deferred"},
        {"deliver", "x"},
        {"sedn", "x"},
        {"send", "x", "--deferd"},
        {"send", "x", "--help"},
        {"send", "a", "b", "c"},
        {"send"},
        {"list", "--all", "--offline"},
        {"list", "--here"},
        {"note", "n1", "--file", "f", "-m", "hi", "w1", "--w2", "w3"},
        {"trio", "a", "--sep=,", "b"},
        {"trio", "a"},
        {"pick", "--a", "--b"},
        {"pick"},
        {"box"},
        {"box", "open", "lid"},
        {"box", "opne"},
        {"box", "help", "open"},
        {"help", "send"},
        {"secret", "s"},
        {"--version"},
        {},
        {"zzz"},
    };
    for (const auto& words : lines) {
        SCOPED_TRACE(join(words));
        // The plain tree is the measure here. Whether its answer is the right one is for the other
        // tests to say.
        EXPECT_EQ(outcome(run(indexed_mail, words)), outcome(run(mail, words)));
    }
}

// The values of argot::parse stand alone once the words are gone, however
// many and however long, and a list longer than a match holds in itself
// keeps its order.
TEST(Taking, ValuesOutliveTheWordsAndAnyCount) {
    // `parse` is called directly further down, so the program's name is part of the list. The
    // values are long so that they need more room than a small string usually holds in itself.
    std::vector<std::string> words{"mail", "note", "an identifier longer than any short text", "--message",
                                   "a message longer than sixteen bytes"};
    std::string expected =
        "mail > note id=an identifier longer than any short text message=a message longer than "
        "sixteen bytes words=[";
    // All 40 words are added before any view is made. Growing the vector may move the strings,
    // which would leave earlier views pointing at nothing.
    for (int i = 0; i < 40; ++i) {
        words.push_back("word number " + std::to_string(i) + " of many");
        expected += (i ? "," : "") + words.back();
    }
    expected += "]";
    // Optional so that the result can be built inside the block below and read after the vector of
    // views is gone.
    std::optional<Result<Match>> result;
    {
        const std::vector<std::string_view> views(words.begin(), words.end());
        result.emplace(parse(mail, views));
    }
    // Assigning as many characters as the word already has overwrites it in place. A match that
    // still pointed at the caller's bytes would now show only "#", whereas freed memory might by
    // chance still hold the right text.
    for (std::string& word : words) word.assign(word.size(), '#');
    ASSERT_TRUE(result->ok()) << result->error().debug();
    EXPECT_EQ(dump(result->value()), expected);
}

// ---- help, version and the subcommand requirements --------------------------

struct Shown {
    std::vector<std::string_view> words;
    ErrorKind kind;
    std::string_view starts_with;  // the first line of the text shown
};

// For lines answered with a page instead of a match. Such an answer arrives through the error side
// of the result, so the line counts as not ok although the user made no mistake.
void expect_shown(const std::vector<Shown>& cases) {
    for (const Shown& c : cases) {
        SCOPED_TRACE(join(c.words));
        auto result = run(mail, c.words);
        ASSERT_FALSE(result.ok()) << dump(result.value());
        EXPECT_EQ(kind_name(result.error().kind), kind_name(c.kind)) << result.error().debug();
        EXPECT_TRUE(result.error().message().starts_with(c.starts_with)) << result.error().message();
        EXPECT_TRUE(result.error().is_display_request());
        // A page is shown as it is, without the "error:" prefix, the usage line and the pointer to
        // --help that real errors carry.
        EXPECT_EQ(result.error().display(), result.error().message());
    }
}

TEST(Help, FlagsAnywhereBeforeATrailingList) {
    // The flag answers where it is reached, before the line is checked as a whole: `send -h` lacks
    // its target and `send --help a b c` has a word too many, yet both show the page. The page is
    // that of the level reached so far, so `box -h open` shows "Boxes" and `box open -h` shows
    // "Open a box".
    expect_shown({
        {{"-h"}, ErrorKind::DisplayHelp, "Toy mail carrier\n"},
        {{"--help"}, ErrorKind::DisplayHelp, "Toy mail carrier\n"},
        {{"send", "-h"}, ErrorKind::DisplayHelp, "Send a letter\n"},
        {{"send", "x", "--help"}, ErrorKind::DisplayHelp, "Send a letter\n"},
        {{"send", "--help", "a", "b", "c"}, ErrorKind::DisplayHelp, "Send a letter\n"},
        {{"deliver", "--help"}, ErrorKind::DisplayHelp, "Send a letter\n"},
        {{"note", "n1", "-h", "a"}, ErrorKind::DisplayHelp, "Write a note\n"},
        {{"note", "n1", "--file", "f", "--help"}, ErrorKind::DisplayHelp, "Write a note\n"},
        {{"box", "open", "-h"}, ErrorKind::DisplayHelp, "Open a box\n"},
        {{"box", "-h", "open"}, ErrorKind::DisplayHelp, "Boxes\n"},
    });
}

TEST(Help, SubcommandNamesTheCommandWhoseHelpIsShown) {
    // The words after `help` are followed as a path from the level where `help` stands, so `help
    // box open` and `box help open` end at the same page. Aliases and hidden commands are found on
    // the way too.
    expect_shown({
        {{"help"}, ErrorKind::DisplayHelp, "Toy mail carrier\n"},
        {{"help", "send"}, ErrorKind::DisplayHelp, "Send a letter\n"},
        {{"help", "deliver"}, ErrorKind::DisplayHelp, "Send a letter\n"},
        {{"help", "secret"}, ErrorKind::DisplayHelp, "Not for you\n"},
        {{"help", "box"}, ErrorKind::DisplayHelp, "Boxes\n"},
        {{"help", "box", "open"}, ErrorKind::DisplayHelp, "Open a box\n"},
        {{"box", "help"}, ErrorKind::DisplayHelp, "Boxes\n"},
        {{"box", "help", "open"}, ErrorKind::DisplayHelp, "Open a box\n"},
        // The listed `help` entry has a help of its own.
        {{"help", "help"}, ErrorKind::DisplayHelp, "Print this message or the help of the given subcommand(s)\n"},
        {{"box", "help", "help"},
         ErrorKind::DisplayHelp,
         "Print this message or the help of the given subcommand(s)\n"},
    });
    // Each name is looked up among the subcommands of the level reached. `box help send` fails
    // because `send` belongs to the root, and `help help send` because the `help` entry has no
    // subcommands.
    expect_rejected({
        {{"help", "nosuch"}, ErrorKind::InvalidSubcommand, "'nosuch'"},
        {{"help", "box", "nosuch"}, ErrorKind::InvalidSubcommand, "'nosuch'"},
        {{"box", "help", "send"}, ErrorKind::InvalidSubcommand, "'send'"},
        {{"help", "help", "send"}, ErrorKind::InvalidSubcommand, "'send'"},
    });
    // A command without subcommands has no `help` entry: the word is a value.
    expect_accepted({{{"send", "help"}, "mail > send target=help deferred=false"}});
}

// The usage an error shows is that of the command where it was found: the
// level that read the word, also under `help` and below outer levels.
TEST(Reject, TheUsageIsOfTheCommandInError) {
    struct Case {
        std::vector<std::string_view> words;
        std::string_view usage;
    };
    // The path in the usage grows with the levels entered: for `help box nosuch` it is that of
    // `box`, where "nosuch" was looked for, although the line began at the root. `[OPTIONS]`
    // appears where a command declares options of its own, so `mail box open` has none.
    const std::vector<Case> cases = {
        {{"zzz"}, "Usage: mail [COMMAND]"},
        {{"help", "nosuch"}, "Usage: mail [COMMAND]"},
        {{"help", "box", "nosuch"}, "Usage: mail box [OPTIONS] <COMMAND>"},
        {{"box", "open", "a", "b"}, "Usage: mail box open [NAME]"},
        {{"box"}, ""},  // help shown for nothing given: a page, no usage of its own
        {{"box", "--verbose"}, "Usage: mail box [OPTIONS] <COMMAND>"},
        {{"list", "--all", "--offline"}, "Usage: mail list [OPTIONS]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(join(c.words));
        auto result = run(mail, c.words);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().usage, c.usage);
    }
}

TEST(Help, VersionOnlyWhereDeclared) {
    // The text is the root's name and its version, followed by a line break.
    expect_shown({
        {{"-V"}, ErrorKind::DisplayVersion, "mail 2.0.1\n"},
        {{"--version"}, ErrorKind::DisplayVersion, "mail 2.0.1\n"},
    });
    // --help is known at every level used here, but the version flags belong to the command that
    // declares a version, and neither `send` nor `box` does.
    expect_rejected({
        {{"send", "x", "--version"}, ErrorKind::UnknownArgument, "'--version'"},
        {{"send", "x", "-V"}, ErrorKind::UnknownArgument, "'-V'"},
        {{"box", "--version"}, ErrorKind::UnknownArgument, "'--version'"},
    });
    auto version = run({"-V"});
    ASSERT_FALSE(version.ok());
    // The whole text this time; the rows above compare only its beginning.
    EXPECT_EQ(version.error().message(), "mail 2.0.1\n");
}

TEST(Help, WhenNoArgumentThenSubcommandRequired) {
    // This kind differs from DisplayHelp so that a caller can tell a page the user asked for from
    // one shown because nothing was given.
    expect_shown({
        {{}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, "Toy mail carrier\n"},
        {{"box"}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, "Boxes\n"},
        // "--" alone gives the command nothing either.
        {{"--"}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, "Toy mail carrier\n"},
        {{"box", "--"}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, "Boxes\n"},
    });
    // With --verbose the line is no longer empty, so the missing subcommand is an error. After
    // "--" words are values and not names of commands, so `box -- open` does not enter `open`, and
    // `box` has no positional to hold the word.
    expect_rejected({
        {{"box", "--verbose"}, ErrorKind::MissingSubcommand, "'mail box' requires a subcommand"},
        {{"box", "nosuch"}, ErrorKind::InvalidSubcommand, "'nosuch'"},
        {{"box", "--", "open"}, ErrorKind::UnknownArgument, "'open'"},
    });
    // Without either setting, a command with subcommands may be given none.
    static constexpr const Command* subs[] = {&close_cmd};
    // Static, together with the array above, because a constant may refer only to objects with
    // static storage.
    static constexpr Command loose{.name = "loose", .subcommands = subs};
    auto result = run(loose, {});
    ASSERT_TRUE(result.ok()) << result.error().debug();
    // The match is complete without a subcommand, and asking for its name gives nothing.
    EXPECT_FALSE(result.value().subcommand_name());
}

TEST(Help, ListsVisibleEntriesInOrderWithAlignedColumns) {
    auto root = run({"--help"});
    ASSERT_FALSE(root.ok());
    // The widest entry on the page, "-V, --version", sets the description column for commands and
    // options alike. `secret` is missing because it is hidden. `mail` declares no options, so its
    // usage shows no `[OPTIONS]` although -h and -V are listed.
    EXPECT_EQ(root.error().message(),
              "Toy mail carrier\n"
              "\n"
              "Usage: mail [COMMAND]\n"
              "\n"
              "Commands:\n"
              "  send           Send a letter\n"
              "  count          Count letters\n"
              "  list           List boxes\n"
              "  note           Write a note\n"
              "  trio           Three in a row\n"
              "  pick           Pick one\n"
              "  box            Boxes\n"
              "  help           Print this message or the help of the given subcommand(s)\n"
              "\n"
              "Options:\n"
              "  -h, --help     Print help\n"
              "  -V, --version  Print version\n");

    auto count = run({"help", "count"});
    ASSERT_FALSE(count.ok());
    // Options without a short name are indented by the width of "-h, " so that the long names line
    // up. Entries without a help text end after their name, with no spaces behind it, and a
    // default is added to the help text in brackets.
    EXPECT_EQ(count.error().message(),
              "Count letters\n"
              "\n"
              "Usage: mail count [OPTIONS] <N>\n"
              "\n"
              "Arguments:\n"
              "  <N>\n"
              "\n"
              "Options:\n"
              "      --small <SMALL>\n"
              "      --limit <LIMIT>  How many [default: 10]\n"
              "  -h, --help           Print help\n");

    auto note = run({"note", "--help"});
    ASSERT_FALSE(note.ok());
    // Angle brackets mark the required positional and square ones the optional, and the dots
    // follow a list that takes several words.
    EXPECT_NE(note.error().message().find("Usage: mail note [OPTIONS] <ID> [WORDS]...\n"), std::string::npos);
    EXPECT_NE(note.error().message().find("  -m, --message <MESSAGE>"), std::string::npos);
}

// ---- globals, counted flags, clusters ------------------------------------------

// `git` declares a counted -v and a --color for every level below it, and a
// -q and -c for itself alone; `remote` declares a global --name of its own.
constexpr Arg pull_args[] = {
    Arg::positional("from"),
    Arg::flag("all", "all").with_short('a'),
    Arg::flag("bare", "bare").with_short('b'),
    Arg::option("depth").with_short('d').with_type(ValueType::U32),
};
// Visible aliases are printed beside the command in the help and offered as tips, unlike
// `send_aliases` above.
constexpr std::string_view pull_shown_aliases[] = {"get", "fetch"};
constexpr Command pull{.name = "pull", .about = "Pull", .visible_aliases = pull_shown_aliases, .args = pull_args};
constexpr Arg prune_args[] = {Arg::flag("dry_run", "dry-run").with_short('n')};
constexpr Command prune{.name = "prune", .about = "Prune", .args = prune_args};
// Global from `remote` downwards: `prune` accepts --name, but `git` itself and its other
// subcommand `pull` do not.
constexpr Arg remote_args[] = {Arg::option("name").make_global().with_help("Which remote")};
constexpr const Command* remote_subs[] = {&prune};
constexpr Command remote{
    .name = "remote", .about = "Remotes", .help_when_no_args = true, .args = remote_args, .subcommands = remote_subs};
// Only the first two reach the levels below. The other two serve for the errors that tell the user
// to put an option further forward. `verbose` may be repeated because it is counted, while `color`
// is global and still allowed once on the whole line.
constexpr Arg git_args[] = {
    Arg::flag("verbose", "verbose").with_short('v').counted().make_global().with_help("Say more"),
    Arg::option("color").make_global(),
    Arg::flag("quiet", "quiet").with_short('q'),
    Arg::option("config").with_short('c'),
};
constexpr const Command* git_subs[] = {&pull, &remote};
// Neither help for an empty line nor a required subcommand is asked for here.
constexpr Command git{.name = "git", .about = "Toy git", .version = "1.0", .args = git_args, .subcommands = git_subs};

// The same check as `expect_accepted`, against the `git` tree.
void expect_git(std::initializer_list<std::pair<std::vector<std::string_view>, std::string_view>> cases) {
    for (const auto& [words, expected] : cases) {
        SCOPED_TRACE(join(words));
        auto result = run(git, words);
        ASSERT_TRUE(result.ok()) << result.error().debug();
        EXPECT_EQ(dump(result.value()), expected);
    }
}

// Gives back the error itself, for tests that compare its whole text.
ParseError git_error(std::initializer_list<std::string_view> words) {
    auto result = run(git, words);
    EXPECT_FALSE(result.ok()) << dump(result.value());
    // If the line was accepted after all, an error saying "accepted" is made up, so that the
    // caller has something to compare and fails there as well. An ASSERT could not be used in a
    // function that returns a value.
    return result.ok() ? own_error(ErrorKind::Format, "accepted") : std::move(result).error();
}

// rook declares no two plain short flags, so only a tree like this one can
// see a cluster stop after its first letter.
TEST(Cluster, EachLetterActsWhenReached) {
    // Letters are read from left to right, each as if it stood alone. The first one that takes a
    // value ends the cluster: in -abd3 the rest, "3", is the depth, and in -bd nothing is left, so
    // the next word "7" is taken.
    expect_git({
        {{"pull", "-ab"}, "git verbose=0 quiet=false > pull all=true bare=true"},
        {{"pull", "-ba"}, "git verbose=0 quiet=false > pull all=true bare=true"},
        {{"pull", "-abd3"}, "git verbose=0 quiet=false > pull all=true bare=true depth=3"},
        {{"pull", "-bd", "7", "x"}, "git verbose=0 quiet=false > pull from=x all=false bare=true depth=7"},
    });
    struct Case {
        std::vector<std::string_view> words;
        ErrorKind kind;
        // Compared with the start of the message, which is enough for the first line of a page.
        std::string_view message;
    };
    // `-help` with one dash is a cluster: its h shows the page and "elp" is not looked at. In the
    // same way `-hd` does not complain that -d lacks a value. In `-a -ba` the b is accepted and
    // the second a is then a repeat. In `-d -h` the -d fails first, since a word with a dash is
    // not taken as its value.
    const std::vector<Case> cases = {
        {{"pull", "-ax"}, ErrorKind::UnknownArgument, "unexpected argument '-x' found"},
        {{"pull", "-xa"}, ErrorKind::UnknownArgument, "unexpected argument '-x' found"},
        {{"pull", "-a", "-ba"}, ErrorKind::ArgumentConflict, "the argument '--all' cannot be used multiple times"},
        // -h and -V answer when reached, before a bad letter after them...
        {{"pull", "-hx"}, ErrorKind::DisplayHelp, "Pull\n"},
        {{"pull", "-help"}, ErrorKind::DisplayHelp, "Pull\n"},
        {{"pull", "-ah"}, ErrorKind::DisplayHelp, "Pull\n"},
        {{"pull", "-hd"}, ErrorKind::DisplayHelp, "Pull\n"},
        {{"-hV"}, ErrorKind::DisplayHelp, "Toy git\n"},
        {{"-Vh"}, ErrorKind::DisplayVersion, "git 1.0\n"},
        {{"-V1"}, ErrorKind::DisplayVersion, "git 1.0\n"},
        // ...but not after one.
        {{"pull", "-xh"}, ErrorKind::UnknownArgument, "unexpected argument '-x' found"},
        {{"pull", "-d", "-h"}, ErrorKind::InvalidValue, "a value is required for '--depth <DEPTH>'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(join(c.words));
        auto result = run(git, c.words);
        ASSERT_FALSE(result.ok()) << dump(result.value());
        EXPECT_EQ(kind_name(result.error().kind), kind_name(c.kind));
        EXPECT_TRUE(result.error().message().starts_with(c.message)) << result.error().message();
    }
}

TEST(Global, AcceptedAtEveryLevelBelowAndStoredWhereDeclared) {
    // A global is kept at the command that declares it and shown there, wherever it was typed: `-v
    // pull -vv` gives git 1+2=3, and --color after `prune` also lands at `git`. In `pull -vav` the
    // two counts and the flag of `pull` come from one cluster and end at different levels.
    expect_git({
        {{"-v", "pull"}, "git verbose=1 quiet=false > pull all=false bare=false"},
        {{"pull", "-v"}, "git verbose=1 quiet=false > pull all=false bare=false"},
        {{"-v", "pull", "-vv"}, "git verbose=3 quiet=false > pull all=false bare=false"},
        {{"--verbose", "pull", "x", "--verbose"}, "git verbose=2 quiet=false > pull from=x all=false bare=false"},
        {{"pull", "-vav"}, "git verbose=2 quiet=false > pull all=true bare=false"},
        {{"remote", "prune", "-nv", "--color", "red"},
         "git verbose=1 color=red quiet=false > remote > prune dry_run=true"},
        {{"remote", "--name", "o", "prune"}, "git verbose=0 quiet=false > remote name=o > prune dry_run=false"},
        {{"remote", "prune", "--name=o"}, "git verbose=0 quiet=false > remote name=o > prune dry_run=false"},
        // A global given to `remote` is something given: no help for nothing.
        {{"remote", "-v"}, "git verbose=1 quiet=false > remote"},
        {{"get", "-a"}, "git verbose=0 quiet=false > pull all=true bare=false"},
    });
    auto pull_v = run(git, {"-vv", "fetch", "-v"});
    ASSERT_TRUE(pull_v.ok()) << pull_v.error().debug();
    // The reference is made for `git`, where the count is stored, although one of the three v's
    // was given after `fetch`: 2+1=3.
    constexpr ArgRef<std::uint64_t> verbose{git, "verbose"};
    EXPECT_EQ(pull_v.value().take_one(verbose), 3u);
    // A visible alias is also recorded under the command's own name.
    EXPECT_EQ(pull_v.value().subcommand_name(), "pull");
}

TEST(Global, OnlyBelowTheCommandThatDeclaresIt) {
    struct Case {
        std::vector<std::string_view> words;
        ErrorKind kind;
        std::string_view message;
        std::string_view tip;
    };
    // `color` before and after `pull` is one argument, hence the repeat. `--name` before `remote`
    // stands above its declaration and is unknown there. The advice names the subcommand just
    // below the option's owner, so for `remote prune --config=x` it says `remote`, and for `get`
    // it gives the real name `pull`. The misspelled --quite gets no tip, since `pull` does not
    // have --quiet.
    const std::vector<Case> cases = {
        {{"--color", "a", "pull", "--color", "b"},
         ErrorKind::ArgumentConflict,
         "the argument '--color <COLOR>' cannot be used multiple times",
         ""},
        {{"pull", "--verbose=2"},
         ErrorKind::TooManyValues,
         "unexpected value '2' for '--verbose' found; no more were expected",
         ""},
        {{"--name", "o", "remote"}, ErrorKind::UnknownArgument, "unexpected argument '--name' found", ""},
        {{"pull", "--name", "o"}, ErrorKind::UnknownArgument, "unexpected argument '--name' found", ""},
        // An option of a command further out, not global: where it goes.
        {{"pull", "-q"},
         ErrorKind::UnknownArgument,
         "unexpected argument '-q' found",
         "'-q' is an option of 'git'; put it before 'pull'"},
        {{"pull", "-aq"},
         ErrorKind::UnknownArgument,
         "unexpected argument '-q' found",
         "'-q' is an option of 'git'; put it before 'pull'"},
        {{"remote", "prune", "--config=x"},
         ErrorKind::UnknownArgument,
         "unexpected argument '--config=x' found",
         "'--config' is an option of 'git'; put it before 'remote'"},
        {{"fetc"},
         ErrorKind::InvalidSubcommand,
         "unrecognized subcommand 'fetc'",
         "a similar subcommand exists: 'fetch'"},
        {{"get", "--quiet"},
         ErrorKind::UnknownArgument,
         "unexpected argument '--quiet' found",
         "'--quiet' is an option of 'git'; put it before 'pull'"},
        // The globals that reach a level are offered there.
        {{"remote", "prune", "--colr"},
         ErrorKind::UnknownArgument,
         "unexpected argument '--colr' found",
         "a similar argument exists: '--color'"},
        {{"remote", "prune", "--nmae"},
         ErrorKind::UnknownArgument,
         "unexpected argument '--nmae' found",
         "a similar argument exists: '--name'"},
        {{"pull", "--quite"}, ErrorKind::UnknownArgument, "unexpected argument '--quite' found", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(join(c.words));
        auto result = run(git, c.words);
        ASSERT_FALSE(result.ok()) << dump(result.value());
        EXPECT_EQ(kind_name(result.error().kind), kind_name(c.kind));
        // Compared in full, unlike the prefix used in the Cluster test, because the rows differ in
        // the very word they name.
        EXPECT_EQ(result.error().message(), c.message);
        EXPECT_EQ(result.error().tip(), c.tip);
    }
}

TEST(Global, HelpListsGlobalsBelowUnderAHeadingOfTheirOwn) {
    // The inherited options come after the command's own, the outermost level first: those of
    // `git`, then `--name` of `remote`. One column width serves both headings. `--quiet` and
    // `--config` are absent since they are not global.
    EXPECT_EQ(git_error({"remote", "prune", "--help"}).message(),
              "Prune\n"
              "\n"
              "Usage: git remote prune [OPTIONS]\n"
              "\n"
              "Options:\n"
              "  -n, --dry-run\n"
              "  -h, --help           Print help\n"
              "\n"
              "Global Options:\n"
              "  -v, --verbose        Say more\n"
              "      --color <COLOR>\n"
              "      --name <NAME>    Which remote\n");
    // At the level that declares them, the globals stand among the ordinary options, in the order
    // of declaration and without a heading of their own.
    EXPECT_EQ(git_error({"--help"}).message(),
              "Toy git\n"
              "\n"
              "Usage: git [OPTIONS] [COMMAND]\n"
              "\n"
              "Commands:\n"
              "  pull                   Pull [aliases: get, fetch]\n"
              "  remote                 Remotes\n"
              "  help                   Print this message or the help of the given subcommand(s)\n"
              "\n"
              "Options:\n"
              "  -v, --verbose          Say more\n"
              "      --color <COLOR>\n"
              "  -q, --quiet\n"
              "  -c, --config <CONFIG>\n"
              "  -h, --help             Print help\n"
              "  -V, --version          Print version\n");
}

// ---- how errors look ----------------------------------------------------------

TEST(ErrorDisplay, MessageUsageAndPointerToHelp) {
    auto plain = run({"send", "a", "b", "c"});
    ASSERT_FALSE(plain.ok());
    EXPECT_FALSE(plain.error().is_display_request());
    // The parts come in a fixed order, separated by empty lines: message, usage, pointer to help.
    // With no tip to give, its block is left out together with its empty line.
    EXPECT_EQ(plain.error().display(),
              "error: unexpected argument 'c' found\n"
              "\n"
              "Usage: mail send [OPTIONS] <TARGET> [FROM]\n"
              "\n"
              "For more information, try '--help'.\n");

    auto tipped = run({"sedn"});
    ASSERT_FALSE(tipped.ok());
    // A tip is set between the message and the usage, indented by two spaces.
    EXPECT_EQ(tipped.error().display(),
              "error: unrecognized subcommand 'sedn'\n"
              "\n"
              "  tip: a similar subcommand exists: 'send'\n"
              "\n"
              "Usage: mail [COMMAND]\n"
              "\n"
              "For more information, try '--help'.\n");

    // An error made after matching gains the root's usage, nothing else.
    const ParseError late =
        with_usage(mail, ParseError(ErrorKind::MissingSubcommand, Sentence::RecordSubcommandMissing));
    // The kind and the message must come through `with_usage` unchanged.
    EXPECT_EQ(late.kind, ErrorKind::MissingSubcommand);
    EXPECT_EQ(late.message(), "a subcommand is required but one was not provided");
    EXPECT_EQ(late.usage, "Usage: mail [COMMAND]");
}

TEST(ErrorDisplay, DebugIsOneLine) {
    auto missing = run({"trio"});
    ASSERT_FALSE(missing.ok());
    // Makes sure that the message really spans several lines; without that, the next check would
    // say nothing about how line breaks are escaped.
    EXPECT_NE(missing.error().message().find('\n'), std::string::npos);
    // Line breaks appear as a backslash and an n, so a log entry stays on one line.
    EXPECT_EQ(missing.error().debug(),
              "ParseError { kind: MissingRequiredArgument, message: \"the following required arguments were not "
              "provided:\\n  <FIRST>\\n  --sep <SEP>\" }");

    // A declared name is set in as it is; the debug line still escapes it.
    ParseError odd(ErrorKind::Format, Sentence::RecordArgumentMissing);
    // Set by hand, since no declared name in these trees holds such characters. It has one of each
    // sort to escape: a byte that is not UTF-8, quotes, a carriage return and a line feed.
    odd.args = {"bad \xFF \"quote\"\r\n"};
    // A raw string, so the backslashes stand exactly as they are printed: the byte 0xFF appears as
    // the four characters \xff.
    EXPECT_EQ(
        odd.debug(),
        R"(ParseError { kind: Format, message: "the following required argument was not provided: bad \xff \"quote\"\r\n" })");
}

TEST(ErrorKinds, EachHasANameOfItsOwn) {
    std::set<std::string_view> names;
    // The walk relies on InvalidValue being the first kind, Format the last, and the numbers
    // between them having no gaps. A kind added after Format would not be visited, so the bound
    // has to move with it.
    for (auto i = static_cast<int>(ErrorKind::InvalidValue); i <= static_cast<int>(ErrorKind::Format); ++i) {
        const std::string_view name = kind_name(static_cast<ErrorKind>(i));
        EXPECT_FALSE(name.empty());
        // `insert` reports false when the name is already in the set, which is how two kinds
        // sharing a name are found.
        EXPECT_TRUE(names.insert(name).second) << name;
    }
}

// ---- declarations that are wrong in themselves --------------------------------

TEST(Declarations, ABadDefaultIsAnErrorNotACrash) {
    // "high" is kept as text in the declaration and compiles; whether it is a number is found out
    // when the default is needed.
    static constexpr Arg args[] = {Arg::option("level").with_type(ValueType::U64).with_default("high")};
    static constexpr Command broken{.name = "broken", .args = args};
    auto absent = run(broken, {});
    ASSERT_FALSE(absent.ok());
    // The same kind as for a bad value typed by the user, although here the line was empty.
    EXPECT_EQ(absent.error().kind, ErrorKind::ValueValidation);
    // With --level given the default is not needed, so the same command parses.
    auto given = run(broken, {"--level", "3"});
    ASSERT_TRUE(given.ok()) << given.error().debug();
}

TEST(Declarations, EmptyArgumentVectorIsTheNoArgumentCase) {
    // Called without `run`, which would add the program's name. With not even that word there is
    // nothing to skip, and the answer is the same as for the name alone.
    auto result = parse(mail, std::span<const std::string_view>{});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand);
}

}  // namespace
