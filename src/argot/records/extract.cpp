#include "argot/records/extract.hpp"

namespace argot::records {

ParseError missing_subcommand() {
    return {.kind = ErrorKind::MissingSubcommand, .sentence = Sentence::RecordSubcommandMissing};
}

ParseError unrecognized_subcommand(std::string_view name) {
    return {
        .kind = ErrorKind::InvalidSubcommand, .sentence = Sentence::RecordSubcommandUnknown, .word = std::string(name)};
}

ParseError missing_argument(std::string_view id) {
    return {.kind = ErrorKind::MissingRequiredArgument,
            .sentence = Sentence::RecordArgumentMissing,
            .args = {std::string(id)}};
}

}  // namespace argot::records
