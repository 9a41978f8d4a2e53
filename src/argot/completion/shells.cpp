#include "argot/completion/shells.hpp"

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "argot/completion/scripts.hpp"

namespace argot {

std::optional<Shell> shell_named(std::string_view name) {
    // The names alone, taken from the writers' rows while compiling: a lookup
    // by name (a completion request names its shell) then refers to no
    // writer, and a program that prints no static script links none.
    static constexpr auto names = [] {
        std::array<std::pair<Shell, std::string_view>, std::size(completion::shell_writers)> out{};
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = {completion::shell_writers[i].shell, completion::shell_writers[i].name};
        }
        return out;
    }();
    for (const auto& [shell, shell_name] : names) {
        if (shell_name == name) return shell;
    }
    return std::nullopt;
}

}  // namespace argot
