// Roles that parts of help and error texts play, and how a palette shows
// them. Every text is rendered through a palette; the plain one, the
// default, adds nothing, so texts stay plain strings unless a front asks for
// colour.
//
//     argot::Presentation presentation{.width = 80, .palette = argot::ansi_palette};
//     std::string shown = error.display(presentation);  // "\x1b[1;31merror:\x1b[0m ..."
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace argot {

enum class Role : std::uint8_t {
    Heading,     // "Options:"
    UsageLabel,  // "Usage:"
    ErrorLabel,  // "error:"
    TipLabel,    // "tip:"
    Suggestion,  // the literal a tip suggests
    Literal,     // argument and command names, literals to type
};

inline constexpr std::size_t role_count = 6;

struct Palette {
    std::array<std::string_view, role_count> start{};  // empty: the role is shown plain
    std::string_view reset{};
};

inline constexpr Palette plain_palette{};

// ANSI SGR: headings and "Usage:" bold underlined, "error:" bold red, the tip
// and its suggestion green, names and literals bold.
inline constexpr Palette ansi_palette{
    .start = {"\x1b[1;4m", "\x1b[1;4m", "\x1b[1;31m", "\x1b[32m", "\x1b[32m", "\x1b[1m"},
    .reset = "\x1b[0m",
};

void append_styled(std::string& out, Role role, std::string_view text, const Palette& palette);
std::string styled(Role role, std::string_view text, const Palette& palette);

// What a front knows and the engine does not: how wide the lines may be and
// whether to colour.
inline constexpr std::size_t default_width = 100;

struct Messages;

struct Presentation {
    std::size_t width = default_width;  // in terminal cells
    Palette palette = plain_palette;
    const Messages* messages = nullptr;  // the table to word with; none: the built-in one (messages.hpp)
};

}  // namespace argot
