/*
 * Builds the errors and messages that the header templates report. A fail function fills the
 * caller's optional, and the template that called it then returns false. Initialiser clashes go
 * another way: clash_message makes the text, and throw_initialiser_clash raises it as an
 * exception.
 */
#include "argot/records/extract.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "argot/records/initialisers.hpp"
#include "argot/records/names.hpp"

namespace argot::records {
namespace {

// The clash's name as the compiler's message spells it.
template <std::size_t... I>
constexpr auto clash_names(std::index_sequence<I...>) {
    // Each index is cast to an enumerator, so a clash's own value is its position in the table.
    return std::array<std::string_view, sizeof...(I)>{naming::EnumeratorName<static_cast<FieldClash>(I)>::written...};
}
constexpr auto clash_name = clash_names(
    std::make_index_sequence<static_cast<std::size_t>(FieldClash::member_initialiser_outside_the_range) + 1>{});
// Probes the value just past the table: an enumerator added there stops the build, where
// clash_message would otherwise index beyond the end.
static_assert(!naming::EnumeratorName<static_cast<FieldClash>(clash_name.size())>::found,
              "member_initialiser_outside_the_range is the last clash");

}  // namespace

std::string initialisers::clash_message(FieldClash clash, std::string_view member, std::string_view record) {
    return "argot: programming error: " + std::string(clash_name[static_cast<std::size_t>(clash)]) + ": the member " +
           std::string(member) + " of the record " + std::string(record) +
           " (its initialiser, read when the program runs)";
}

// Made where it is kept: the first failure ends the extraction.
void fail_missing_subcommand(std::optional<ParseError>& failure) {
    failure.reset();
    failure.emplace(ErrorKind::MissingSubcommand, Sentence::RecordSubcommandMissing);
}

void fail_unrecognized_subcommand(std::optional<ParseError>& failure, std::string_view name) {
    failure.reset();
    failure.emplace(ErrorKind::InvalidSubcommand, Sentence::RecordSubcommandUnknown).word = name;
}

void fail_missing_argument(std::optional<ParseError>& failure, std::string_view id) {
    failure.reset();
    failure.emplace(ErrorKind::MissingRequiredArgument, Sentence::RecordArgumentMissing).args = {std::string(id)};
}

void throw_initialiser_clash(const std::optional<std::string>& clash) {
    // Throwing leaves the static in check_initialisers unmade, so the next parse checks again; an
    // empty clash returns and lets it be set.
    if (clash) throw ProgrammingError(*clash);
}

}  // namespace argot::records
