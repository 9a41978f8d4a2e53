// One naming mistake per case, chosen with -DCASE_<mistake>: a name the
// compiler cannot give, a relation to a member that is no field of the
// record, too many aliases, a record without a description, a member
// misspelt in one. Each must stop the compiler with a first error
// line that names the mistake and the record, member or enum at fault
// (expect_compile_error.cmake). Without a case everything compiles.
#include <cstdint>
#include <string>
#include <variant>

#include "argot/records/debug.hpp"
#include "argot/records/tree.hpp"

namespace tool {

template <class T>
struct Box {
    T value{};
};
enum class Far { First = 100, Second };  // no enumerator among 0..63

struct Remove {
    bool all = false;
};
struct Install {
    bool force = false;
    bool dry_run = false;
    std::string odd;  // described by no field
#if defined(CASE_no_enumerator_among_0_to_63__give_words_for_this_enum)
    Far far = Far::First;
#endif
};
struct Undescribed {
    bool all = false;
};
struct Tool {
#if defined(CASE_no_name_from_this_type__give_one_with_named_and_displayed_as)
    std::variant<Install, Box<int>> command;
#elif defined(CASE_no_description_of_this_record__declare_describe_beside_it)
    std::variant<Install, Undescribed> command;
#else
    std::variant<Install, Remove> command;
#endif
};

using namespace argot::records;

constexpr auto describe(For<Install>) {
    return command<Install>("Install packages", field(&Install::dry_run, flag()),
#if defined(CASE_relation_names_a_member_that_is_not_a_described_field)
                            field(&Install::force, flag()).conflicts_with(&Install::odd)
#elif defined(CASE_relation_names_a_member_of_another_record)
                            field(&Install::force, flag()).conflicts_with(&Remove::all)
#elif defined(CASE_no_enumerator_among_0_to_63__give_words_for_this_enum)
                            field(&Install::force, flag()), field(&Install::far, option())
#elif defined(CASE_misspelt_member)
                            field(&Install::forse, flag())
#else
                            field(&Install::force, flag()).conflicts_with(&Install::dry_run)
#endif
                                )
#if defined(CASE_too_many_aliases_on_this_command__eight_of_each_kind_at_most)
        .alias("a")
        .alias("b")
        .alias("c")
        .alias("d")
        .alias("e")
        .alias("f")
        .alias("g")
        .alias("h")
#endif
        .alias("i");
}
constexpr auto describe(For<Remove>) {
    return command<Remove>("Remove packages", field(&Remove::all, flag()));
}
constexpr auto describe(For<Box<int>>) {
    return command<Box<int>>("Box", field(&Box<int>::value, option()));
}
constexpr auto describe(For<Tool>) {
    return command<Tool>("A tool", subcommands(&Tool::command));
}

}  // namespace tool

// The rendering walks every record too: a mistake stops it quietly.
[[maybe_unused]] inline std::string rendered(const tool::Tool& tool) {
    return argot::records::debug(tool);
}

// Without a case, each compiler reads the same names: a ctest compiles this
// with every compiler at hand. With one, the tree is made and its mistake
// is the only error.
namespace {
using argot::records::CommandOf;
constexpr const argot::Command& tool_tree = CommandOf<tool::Tool>::command;
#if defined(CASE_none)
static_assert(tool_tree.name == "tool" && tool_tree.subcommands.size() == 2);
static_assert(tool_tree.subcommands[0]->name == "install" && tool_tree.subcommands[1]->name == "remove");
static_assert(argot::records::description<tool::Install>.display_name == "Install");
constexpr const argot::Arg& dry_run = CommandOf<tool::Install>::args[0];
static_assert(dry_run.id == "dry_run" && dry_run.long_name == "dry-run");
static_assert(CommandOf<tool::Install>::args[1].conflicts[0] == "dry_run");
enum class Shade { Light, DarkGrey, HTTPBlue };
static_assert(argot::records::EnumWords<Shade>::texts[1] == "dark-grey" &&
              argot::records::EnumWords<Shade>::texts[2] == "http-blue");
static_assert(argot::records::naming::MemberName<&tool::Box<int>::value>::written == "value");
static_assert(!argot::records::naming::TypeName<tool::Box<int>>::found);
static_assert(!argot::records::naming::EnumeratorName<static_cast<Shade>(7)>::found);
#endif
}  // namespace
