#include "argot/records/extract.hpp"

#include <optional>
#include <string>

#include "argot/records/initialisers.hpp"

namespace argot::records {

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
    if (clash) throw ProgrammingError(*clash);
}

}  // namespace argot::records
