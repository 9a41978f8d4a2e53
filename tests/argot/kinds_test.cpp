// Values completed by what they are (Arg::completes): the tree's checks, the
// program's answer however the value is given, and the scripts, which carry
// only the kinds that their tree declares.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "argot/completion/model.hpp"
#include "argot/completion/register.hpp"
#include "argot/completion/request.hpp"
#include "argot/completion/scripts.hpp"
#include "argot/decl/decl.hpp"
#include "argot/decl/validate.hpp"
#include "argot/records/path_member.hpp"
#include "argot/records/tree.hpp"

// Named: the engine's tests are compiled as one file, and their trees meet.
namespace kinds_test {

using namespace argot;

// Covers each kind on text or a path, both accepted by the tree's checks. The last option declares
// no kind and serves as the contrast. Directories appear twice, on a positional and on an option,
// so that a kind used more than once can be seen to count once.
constexpr Arg keep_args[] = {
    Arg::positional("into").with_type(ValueType::Path).completes(Complete::Directories),
    Arg::option("store").with_type(ValueType::Path).completes(Complete::Directories),
    Arg::option("editor").with_short('e').completes(Complete::Executables),
    Arg::option("title").completes(Complete::Nothing),
    Arg::option("log").completes(Complete::Files),
    Arg::option("name"),
};
constexpr Command keep{.name = "keep", .args = keep_args};

// ---- the tree's checks ---------------------------------------------------------

template <const auto& args>
constexpr TreeMistake mistake_of() {
    // The array comes in as a template argument, by reference, so its address is a constant and
    // the command can be built and checked while compiling. Only the first mistake is reported,
    // which is why each array below holds a single argument.
    const Command command{.name = "tool", .args = args};
    return first_tree_mistake(command).mistake;
}

constexpr std::string_view levels[] = {"low", "high"};
// A flag takes no value, so there is nothing to complete, and even Complete::Nothing is refused on
// the counted one below.
constexpr Arg on_flag[] = {Arg::flag("all", "all").completes(Complete::Directories)};
constexpr Arg on_count[] = {Arg::flag("verbose", "verbose").counted().completes(Complete::Nothing)};
constexpr Arg on_number[] = {Arg::option("jobs").with_type(ValueType::U64).completes(Complete::Files)};
// The choices already say what may be typed, so a kind beside them is a mistake, although the
// value is written as text.
constexpr Arg on_choice[] = {Arg::option("level").with_choices(levels).completes(Complete::Nothing)};
constexpr Arg on_bool[] = {Arg::option("sure").with_type(ValueType::Bool).completes(Complete::Executables)};
constexpr auto not_text = TreeMistake::completion_on_a_value_that_is_not_text_or_a_path;
static_assert(mistake_of<on_flag>() == not_text);
static_assert(mistake_of<on_count>() == not_text);
static_assert(mistake_of<on_number>() == not_text);
static_assert(mistake_of<on_choice>() == not_text);
static_assert(mistake_of<on_bool>() == not_text);
static_assert(mistake_of<keep_args>() == TreeMistake::none);

// ---- the answer ----------------------------------------------------------------

TEST(Kinds, TheAnswerSaysWhatTheValueIs) {
    // Must stay an aggregate: initialised in place, the arrays behind the word lists live as long
    // as the cases. A constructor taking the list would leave it pointing at an array that is
    // gone.
    struct Case {
        std::initializer_list<std::string_view> words;
        std::string_view answer;
    };
    // The last word is the one being completed and, unlike for parse, the program's name is left
    // out. The same value is tried after a blank, after "=" and as a positional; an empty last
    // word means that nothing has been typed yet.
    const Case cases[] = {
        {{"--store", "dr"}, "dirs\n"},
        {{"--store=dr"}, "dirs\n"},
        {{"dr"}, "dirs\n"},
        {{"x", "--store", ""}, "dirs\n"},
        {{"--editor", "vi"}, "commands\n"},
        {{"-e", ""}, "commands\n"},
        {{"--title", ""}, "nofiles\n"},
        {{"--title=x"}, "nofiles\n"},
        {{"--log", "x"}, "files\n"},
        // Text as its type has it: nothing said, PowerShell's files and all.
        {{"--name", "x"}, "\n"},
    };
    for (const Case& c : cases) {
        // The last word labels a failure. Stepping back from the end is valid because no case has
        // an empty list.
        EXPECT_EQ(completion::render_answer(completion::answer(keep, c.words)), c.answer)
            << std::string(*(c.words.end() - 1));
    }
}

// Through the record layer, on the member's own type.
struct Pack {
    // Optional members, so the kind has to be judged by the type inside: a path here and text
    // below, both of which may carry one.
    std::optional<std::filesystem::path> into;
    std::optional<std::string> editor;
};
using namespace argot::records;
constexpr auto describe(For<Pack>) {
    return command<Pack>("Pack", field(&Pack::into, option().completes(Complete::Directories)),
                         field(&Pack::editor, option().completes(Complete::Executables)));
}

TEST(Kinds, PassThroughTheRecordLayer) {
    // The command built from the record goes through the same answer function as the hand-written
    // tree. Its options take their names from the members, hence --into and --editor.
    const Command& pack = CommandOf<Pack>::command;
    EXPECT_EQ(completion::render_answer(completion::answer(pack, {"--into", "d"})), "dirs\n");
    EXPECT_EQ(completion::render_answer(completion::answer(pack, {"--editor", "v"})), "commands\n");
}

// ---- the scripts ---------------------------------------------------------------

TEST(Kinds, MarkedLinesFollowTheKindsDeclared) {
    // One letter in common is enough. With "d", the b line stays, the c line goes because d is
    // among "dx", and the block for "xn" goes. With "n", c stays and so does the block. Marks are
    // cut off together with the blank before them, while an ordinary comment is left alone.
    const std::string_view file = "a\n  b #if:d\n  c #unless:dx\n#if:xn\nd\n#endif\ne # not a mark\n";
    EXPECT_EQ(completion::for_kinds(file, ""), "a\n  c\ne # not a mark\n");
    EXPECT_EQ(completion::for_kinds(file, "d"), "a\n  b\ne # not a mark\n");
    EXPECT_EQ(completion::for_kinds(file, "n"), "a\n  c\nd\ne # not a mark\n");
    EXPECT_EQ(completion::for_kinds(file, "dxn"), "a\n  b\nd\ne # not a mark\n");
}

// The path option declares no kind of its own. Its type alone must not count as one, so this
// tree's list of kinds is expected to be empty.
constexpr Arg plain_args[] = {Arg::option("name"), Arg::option("out").with_type(ValueType::Path)};
constexpr Command plain{.name = "plain", .args = plain_args};

TEST(Kinds, ScriptsCarryOnlyTheKindsTheirTreeDeclares) {
    // Five arguments with four different kinds give three letters: directories count once, and one
    // of the kinds adds no letter.
    EXPECT_EQ(completion::declared_kinds(completion::build_model(keep)), "dxn");
    EXPECT_EQ(completion::declared_kinds(completion::build_model(plain)), "");
    for (const Shell shell : {Shell::Bash, Shell::Zsh, Shell::Fish, Shell::PowerShell}) {
        for (const Command* tree : {&keep, &plain}) {
            // Registration text is joined on, so a mark left over in either part is found.
            const std::string scripts = render_completion(*tree, shell) + render_registration(*tree, shell);
            for (const std::string_view mark : {"#if:", "#unless:", "#endif"}) {
                EXPECT_EQ(scripts.find(mark), std::string::npos) << mark;
            }
        }
    }
    const std::string with = render_completion(keep, Shell::Bash) + render_registration(keep, Shell::Bash);
    const std::string without = render_completion(plain, Shell::Bash) + render_registration(plain, Shell::Bash);
    // Checked both ways: the lines must be missing from the plain tree's scripts, and their
    // presence in the other's proves that these strings are still what the scripts contain.
    for (const std::string_view line : {"compopt -o dirnames", "compgen -c"}) {
        EXPECT_NE(with.find(line), std::string::npos) << line;
        EXPECT_EQ(without.find(line), std::string::npos) << line;
    }
}

}  // namespace kinds_test
