#include "argot/records/extract.hpp"

namespace argot::records {

ParseError missing_subcommand() {
    return {ErrorKind::MissingSubcommand, "a subcommand is required but one was not provided"};
}

ParseError unrecognized_subcommand(std::string_view name) {
    return {ErrorKind::InvalidSubcommand, "the subcommand '" + std::string(name) + "' wasn't recognized"};
}

ParseError missing_argument(std::string_view id) {
    return {ErrorKind::MissingRequiredArgument, "the following required argument was not provided: " + std::string(id)};
}

}  // namespace argot::records
