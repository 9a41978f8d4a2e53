// One field per case, chosen with -DCASE_<clash>, whose entry and member
// cannot both hold, or whose command is no sound tree: each must stop the
// compiler with a message naming the clash, the record and the field
// (expect_compile_error.cmake). Without a case every field is right and the
// tree compiles, so a failure is the check's and not a typo's.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "argot/records/tree.hpp"

namespace tool {

enum class Color { Auto, Always, Never };
// Pairs each enumerator with the word for it on the command line. These words already act as the
// choices of an enum member, which is why one case adds with_choices to color and expects an
// error.
constexpr auto words(argot::records::For<Color>) {
    return std::array{std::pair{Color::Auto, "auto"}, std::pair{Color::Always, "always"},
                      std::pair{Color::Never, "never"}};
}

// The right choices for size, whose default "small" is among them. Two cases put the same list on
// limit, a number, and on color, an enum, where it does not belong.
constexpr std::string_view sizes[] = {"small", "large"};

// The member odd changes its type or initialiser for the cases where the member is at fault; the
// other cases change an entry in describe and leave odd in its last form below. The remaining
// members are the same in every case.
struct Install {
    std::vector<std::string> packages;
    // The value the default in the entry is compared with: "020" equals 20 and passes, "30"
    // differs, and "-1" is no value of an unsigned type at all.
    std::uint32_t limit = 20;
    std::optional<std::string> from;
    bool force = false;
    Color color = Color::Auto;
    std::string size;
#if defined(CASE_flag_member_initialised_true)
    bool odd = true;
#elif defined(CASE_optional_member_initialised_with_a_value)
    // The entry for odd is then the usual option with the range 0 to 10. The 3 lies inside it, so
    // the initialiser itself is the clash and not the range.
    std::optional<std::uint64_t> odd = 3;
#elif defined(CASE_list_member_initialised_with_values)
    // Both values lie within 0 to 10 as well, which leaves the filled list as the mistake.
    std::vector<std::uint64_t> odd{1, 2};
#elif defined(CASE_no_value_type_for_this_member)
    std::chrono::seconds odd{};
#elif defined(CASE_counted_flag_on_a_member_that_is_not_an_unsigned_integer)
    // The number inside is unsigned, yet the optional around it makes the member unfit for a
    // counted flag.
    std::optional<std::uint32_t> odd;
#elif defined(CASE_range_on_a_member_that_is_not_a_number) || defined(CASE_range_that_the_member_type_cannot_take)
    // Shared by two cases. For one, the entry asks for 0 to 200 while std::int8_t ends at 127; for
    // the other, the mistake is the range on color, and odd is sound with 0 in the range 0 to 10.
    std::int8_t odd = 0;
#elif defined(CASE_member_initialiser_outside_the_range)
    // Signed, so that it can hold -5, which the range 0 to 10 leaves out.
    std::int16_t odd = -5;
#elif defined(CASE_counted_member_initialised_above_zero)
    // Unsigned as a counted flag needs, so the start at 1 is the one thing wrong.
    std::uint32_t odd = 1;
#elif defined(CASE_number_or_enum_without_initialiser__give_one_or_make_required)
    // The entry neither requires a value nor gives a default, so nothing would say what the member
    // holds when the option is absent.
    std::uint64_t odd;
#else
    std::uint8_t odd = 0;
#endif
};

using namespace argot::records;
using argot::ValueType;

// Each conditional block supplies the entry for one member, and its last branch is the right form.
// A new case needs its own branch in one of these blocks, in Install, or in both when the entry
// must suit a changed odd. Keep exactly one entry in each branch, or the count checked at the end
// of the file changes.
constexpr auto describe(For<Install>) {
    // Some cases lean on an entry elsewhere in the list: the duplicate long name gives force the
    // name "from" of the first option, and the unknown conflict is "forse", one letter away from a
    // real id.
    return command<Install>("install", "Install", "Install packages",
#if defined(CASE_required_on_an_optional_member)
                            field(&Install::from, option("from", "from").make_required()),
#elif defined(CASE_default_on_an_optional_member)
                            field(&Install::from, option("from", "from").with_default("here")),
#else
                            field(&Install::from, option("from", "from")),
#endif
#if defined(CASE_choices_on_a_member_that_is_not_text)
                            field(&Install::limit, option("limit", "limit").with_choices(sizes)),
#elif defined(CASE_type_contradicts_the_member)
                            field(&Install::limit, option("limit", "limit").with_type(ValueType::Path)),
#elif defined(CASE_default_differs_from_the_member_initialiser)
                            field(&Install::limit, option("limit", "limit").with_default("30")),
#elif defined(CASE_required_but_the_member_has_an_initialiser)
                            field(&Install::limit, option("limit", "limit").make_required()),
#elif defined(CASE_default_is_not_a_value_of_the_member)
                            field(&Install::limit, option("limit", "limit").with_default("-1")),
#elif defined(CASE_list_action_on_a_member_that_is_not_a_vector)
                            field(&Install::limit, option("limit", "limit").with_action(argot::Action::Append)),
#else
                            // Equal to the initialiser, by value: not a clash.
                            field(&Install::limit, option("limit", "limit").with_default("020")),
#endif
#if defined(CASE_required_on_a_flag)
                            field(&Install::force, flag("force", "force").make_required()),
#elif defined(CASE_conflict_names_unknown_argument)
                            field(&Install::force, flag("force", "force").conflicts_with("forse")),
#elif defined(CASE_duplicate_long_name)
                            field(&Install::force, flag("force", "from")),
#elif defined(CASE_default_on_a_flag)
                            field(&Install::force, flag("force", "force").with_default("true")),
#elif defined(CASE_bool_member_takes_no_value__declare_it_with_flag)
                            field(&Install::force, option("force", "force")),
#else
                            field(&Install::force, flag("force", "force")),
#endif
#if defined(CASE_choices_on_an_enum_member__its_words_are_its_choices)
                            field(&Install::color, option("color", "color").with_choices(sizes)),
#elif defined(CASE_range_on_a_member_that_is_not_a_number)
                            field(&Install::color, option("color", "color").in_range(1, 2)),
#else
                            field(&Install::color, option("color", "color")),
#endif
#if defined(CASE_flag_on_a_member_that_is_not_bool)
                            field(&Install::size, flag("size", "size")),
#elif defined(CASE_required_with_a_default)
                            field(&Install::size, option("size", "size").make_required().with_default("small")),
#else
                            field(&Install::size, option("size", "size").with_choices(sizes).with_default("small")),
#endif
#if defined(CASE_flag_member_initialised_true)
                            field(&Install::odd, flag("odd", "odd")),
#elif defined(CASE_counted_flag_on_a_member_that_is_not_an_unsigned_integer) || \
    defined(CASE_counted_member_initialised_above_zero)
                            field(&Install::odd, flag("odd", "odd").counted()),
#elif defined(CASE_range_that_the_member_type_cannot_take)
                            field(&Install::odd, option("odd", "odd").in_range(0, 200)),
#elif defined(CASE_member_initialiser_outside_the_range)
                            field(&Install::odd, option("odd", "odd").in_range(0, 10)),
#else
                            // A narrow unsigned member takes values as well as a count.
                            field(&Install::odd, option("odd", "odd").in_range(0, 10)),
#endif
#if defined(CASE_default_on_a_required_list)
                            field(&Install::packages, positional("package").make_required().with_default("all"))
#else
                            field(&Install::packages, positional("package").make_required())
#endif
    );
}

}  // namespace tool

// Naming the command makes the compiler build and check the tree, which is where a case stops. The
// count is seven in every case, one entry for each member with odd included, so it is not what
// tells the cases apart.
static_assert(argot::records::CommandOf<tool::Install>::command.args.size() == 7);
