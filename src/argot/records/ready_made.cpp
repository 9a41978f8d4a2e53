// Apart from the rest of the record layer: only a program that can choose a
// ready-made record refers to these, and so links the writers they call.
#include "argot/records/ready_made.hpp"

namespace argot::records {

std::string completions_text(const Command& tree, const void* chosen) {
    const auto& completions = *static_cast<const Completions*>(chosen);
    if (completions.dynamic) return render_registration(tree, completions.shell);
    return render_completion(tree, completions.shell);
}

std::string man_page_text(const Command& tree, const void* /*chosen*/) {
    return render_manpage(tree, {});
}

}  // namespace argot::records
