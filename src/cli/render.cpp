// One generic rendering for every record, walking its description.
#include "cli/render.hpp"

#include <tuple>
#include <variant>

#include "cli/command_tree.hpp"

namespace rook::cli {
namespace {

using namespace grammar;

// Both kinds of field have an id, but an argument keeps it inside its Arg. The branch is chosen at
// compile time.
template <class Field>
std::string_view id_of(const Field& field) {
    if constexpr (is_subcommand_field<Field>) {
        return field.id;
    } else {
        return field.arg.id;
    }
}

// A record without fields is its bare display name; one with two fields reads like Name { a: 1, b:
// None }.
template <class Record>
void append_record(std::string& out, const Record& record) {
    out += description<Record>.display_name;
    if constexpr (description<Record>.field_count > 0) {
        out += " { ";
        bool first = true;
        const auto append_field = [&](const auto& field) {
            if (!first) out += ", ";
            first = false;
            out += id_of(field);
            out += ": ";
            // Overload resolution picks the rendering by member type. A group comes back through
            // the visiting overloads below, which is how nested commands are reached.
            append_debug(out, record.*field.member);
        };
        // The comma fold runs left to right, so fields appear in description order and only the
        // first goes without a comma.
        std::apply([&](const auto&... fields) { (append_field(fields), ...); }, description<Record>.fields);
        out += " }";
    }
}

}  // namespace

void append_debug(std::string& out, const Cli& cli) {
    append_record(out, cli);
}

void append_debug(std::string& out, const Commands& command) {
    std::visit([&](const auto& record) { append_record(out, record); }, command.value);
}

void append_debug(std::string& out, const LiveCommands& command) {
    std::visit([&](const auto& record) { append_record(out, record); }, command.value);
}

}  // namespace rook::cli
