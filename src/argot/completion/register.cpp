/*
 * Builds a registration script from the embedded text for one shell. render_registration reduces
 * the command tree to a one-line name and its declared kinds, then picks the text and the quoting
 * that suit the shell. `filled` drops the lines for other kinds and puts the names in; the header
 * goes in front afterwards, so no placeholder is looked for in it.
 */
#include "argot/completion/register.hpp"

#include <string_view>

#include "argot/completion/model.hpp"
#include "argot/completion/quote.hpp"
#include "argot/completion/request.hpp"

namespace argot::completion {

extern const std::string_view register_bash;
extern const std::string_view register_zsh;
extern const std::string_view register_fish;
extern const std::string_view register_ps1;

namespace {

// The program file with its placeholders filled: ARGOT the functions'
// prefix, ARGOT_REQUEST the variable that asks, ARGOT_PROGRAM the name;
// with the lines for the kinds of value the tree declares (for_kinds).
std::string filled(std::string_view program_file, std::string_view kinds, std::string_view program,
                   std::string_view quoted_program) {
    std::string out = for_kinds(program_file, kinds);
    const auto replace = [&](std::string_view placeholder, std::string_view with) {
        for (std::size_t at = out.find(placeholder); at != std::string::npos;
             at = out.find(placeholder, at + with.size())) {
            // The next search starts behind the inserted text, so a value that holds its own
            // placeholder cannot make this loop endless.
            out.replace(at, placeholder.size(), with);
        }
    };
    // Both longer placeholders begin with ARGOT, so they go before fill_program: after it,
    // ARGOT_REQUEST would already read rook_REQUEST for a program named rook.
    replace("ARGOT_REQUEST", request_variable(program));
    replace("ARGOT_PROGRAM", quoted_program);
    return fill_program(out, identifier(program));
}

}  // namespace
}  // namespace argot::completion

namespace argot {

std::string render_registration(const Command& root, Shell shell) {
    using namespace completion;
    const std::string program = one_line(root.name);
    const std::string kinds = declared_kinds(build_model(root));
    switch (shell) {
        case Shell::Bash:
            return script_header("bash", program) + filled(register_bash, kinds, program, sh_word(program));
        case Shell::Zsh: return script_header("zsh", program) + filled(register_zsh, kinds, program, sh_word(program));
        case Shell::Fish:
            return script_header("fish", program) + filled(register_fish, kinds, program, fish_word(program));
        case Shell::PowerShell:
            // Here the name's placeholder takes two literals, as in 'rook', 'rook.exe'.
            return script_header("PowerShell", program) +
                   filled(register_ps1, kinds, program, ps_quote(program) + ", " + ps_quote(program + ".exe"));
    }
    return {};
}

}  // namespace argot
