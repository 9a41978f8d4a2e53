// The one entry that reaches every shell's writer and its embedded program:
// a file of its own, so that only a program that prints a static script
// (rook-gen, the ready-made `completions` command) links them.
#include "argot/completion/scripts.hpp"

#include <string>

#include "argot/completion/model.hpp"
#include "argot/completion/register.hpp"
#include "argot/completion/shells.hpp"

namespace argot {

std::string render_completion(const Command& root, Shell shell) {
    for (const completion::ShellWriter& writer : completion::shell_writers) {
        if (writer.shell == shell) return writer.write(completion::build_model(root));
    }
    return render_registration(root, shell);
}

}  // namespace argot
