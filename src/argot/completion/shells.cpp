#include "argot/completion/shells.hpp"

#include "argot/completion/register.hpp"
#include "argot/completion/scripts.hpp"

namespace argot {

std::optional<Shell> shell_named(std::string_view name) {
    for (const completion::ShellWriter& writer : completion::shell_writers) {
        if (writer.name == name) return writer.shell;
    }
    return std::nullopt;
}

std::string render_completion(const Command& root, Shell shell) {
    for (const completion::ShellWriter& writer : completion::shell_writers) {
        if (writer.shell == shell) return writer.write(completion::build_model(root));
    }
    return render_registration(root, shell);
}

}  // namespace argot
