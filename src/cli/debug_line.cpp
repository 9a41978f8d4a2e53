// rook's records rendered by the engine's walk over their descriptions,
// instantiated here and nowhere else.
#include "cli/debug_line.hpp"

#include "argot/records/debug.hpp"
#include "cli/grammar.hpp"

namespace rook::cli {

void append_debug(std::string& out, const Cli& cli) {
    argot::records::append_record(out, cli);
}

void append_debug(std::string& out, const Commands& command) {
    argot::records::append_debug(out, command);
}

void append_debug(std::string& out, const LiveCommands& command) {
    argot::records::append_debug(out, command);
}

}  // namespace rook::cli
