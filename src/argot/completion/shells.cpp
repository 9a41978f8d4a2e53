#include "argot/completion/shells.hpp"

#include <utility>

#include "argot/completion/scripts.hpp"

namespace argot {

// Every shell by name, also one whose script is only a registration.
std::optional<Shell> shell_named(std::string_view name) {
    constexpr std::pair<std::string_view, Shell> shells[] = {
        {"bash", Shell::Bash}, {"zsh", Shell::Zsh}, {"fish", Shell::Fish}, {"powershell", Shell::PowerShell}};
    for (const auto& [word, shell] : shells) {
        if (word == name) return shell;
    }
    return std::nullopt;
}

std::string render_completion(const Command& root, Shell shell) {
    for (const completion::ShellWriter& writer : completion::shell_writers) {
        if (writer.shell == shell) return writer.write(completion::build_model(root));
    }
    return {};
}

}  // namespace argot
