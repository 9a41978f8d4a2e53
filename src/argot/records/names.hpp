// Names as the compiler spells them: a record's type, a member, an
// enumerator. The language has no reflection of names, but every supported
// compiler writes a function's template arguments into __PRETTY_FUNCTION__
// (__FUNCSIG__ with MSVC), so a function instantiated with the entity reads
// its name while compiling:
//
//     g++:    "... spelling() [with auto V = &tool::Install::dry_run]"
//     clang:  "... spelling() [V = &tool::Install::dry_run]"
//
// The last part of the qualified spelling is the name, accepted only when it
// is a plain identifier: a template (`Box<int>`), a type without a name of
// its own (an anonymous struct, a lambda), or a value that is no enumerator
// (`(tool::Color)5`) has none, and the caller asks the program for one.
//
// Names are made of words: a new word starts at '_' and where the case
// changes (`dry_run`, `dryRun`, `DryRun` and `DRY_RUN` are the words "dry"
// and "run"; `HTTPServer` is "http" and "server"; a digit stays with the
// word before it). A trailing '_', which code adds to a keyword (`delete_`),
// is no part of the name.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace argot::records::naming {

// What stands after " = " in a signature, up to its closing ']'; MSVC's
// __FUNCSIG__ shows it between the function's '<' and ">(void)".
constexpr std::string_view argument_of(std::string_view signature) {
#if defined(_MSC_VER) && !defined(__clang__)
    const std::size_t open = signature.find('<');
    const std::size_t close = signature.rfind(">(void)");
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open) return {};
    std::string_view inside = signature.substr(open + 1, close - open - 1);
    for (const std::string_view tag : {"struct ", "class ", "enum ", "union "}) {
        if (inside.starts_with(tag)) inside.remove_prefix(tag.size());
    }
    return inside;
#else
    const std::size_t open = signature.find(" = ");
    if (open == std::string_view::npos || !signature.ends_with(']')) return {};
    const std::size_t from = open + 3;
    return signature.substr(from, signature.size() - 1 - from);
#endif
}

// Typed as `const char*`, which g++ does not spell out after the arguments
// as it would a typedef such as std::string_view.
#if defined(_MSC_VER) && !defined(__clang__)
#define ARGOT_FUNCTION_SIGNATURE __FUNCSIG__
#else
#define ARGOT_FUNCTION_SIGNATURE __PRETTY_FUNCTION__
#endif
template <auto V>
constexpr const char* spelling_of_value() {
    return ARGOT_FUNCTION_SIGNATURE;
}
template <class T>
constexpr const char* spelling_of_type() {
    return ARGOT_FUNCTION_SIGNATURE;
}
// Every value of a pack in one signature: "[... = {a, b, (E)2}]" with g++,
// "[... = <a, b, (E)2>]" with clang. One instantiation for all the values
// costs a program's build far less than one for each.
template <auto... V>
constexpr const char* spelling_of_values() {
    return ARGOT_FUNCTION_SIGNATURE;
}
#undef ARGOT_FUNCTION_SIGNATURE

constexpr bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool is_lower(char c) {
    return c >= 'a' && c <= 'z';
}
constexpr bool is_upper(char c) {
    return c >= 'A' && c <= 'Z';
}

// An ASCII identifier; names in other scripts are asked for, not guessed.
constexpr bool is_identifier(std::string_view text) {
    if (text.empty() || is_digit(text.front())) return false;
    for (const char c : text) {
        if (!is_letter(c) && !is_digit(c) && c != '_') return false;
    }
    return true;
}

// The name in a qualified spelling, or empty when it has none: "tool::Install"
// and "&tool::Install::dry_run" give "Install" and "dry_run"; "Box<int>",
// "tool::<unnamed struct>" and "(tool::Color)5" give nothing.
constexpr std::string_view unqualified(std::string_view spelling) {
    if (spelling.starts_with('&')) spelling.remove_prefix(1);
    const std::size_t colons = spelling.rfind("::");
    const std::string_view last = colons == std::string_view::npos ? spelling : spelling.substr(colons + 2);
    return is_identifier(last) ? last : std::string_view();
}

// A trailing '_' marks a keyword taken as a name, and no name is all '_'.
constexpr std::string_view trimmed(std::string_view name) {
    while (name.ends_with('_')) name.remove_suffix(1);
    return name;
}

// Where a word starts inside a name: after '_', at an upper-case letter that
// follows a lower-case letter or a digit, and at the last capital of a run of
// capitals that a lower-case letter follows ("HTTPServer": the 'S').
constexpr bool starts_word(std::string_view name, std::size_t i) {
    if (i == 0 || name[i] == '_') return false;
    const char before = name[i - 1];
    if (before == '_') return true;
    if (!is_upper(name[i])) return false;
    if (is_lower(before) || is_digit(before)) return true;
    return is_upper(before) && i + 1 < name.size() && is_lower(name[i + 1]);
}

enum class Case : unsigned char { lower, upper };

// The name's words joined by `separator` in one case; writes to out unless it
// is null, and returns the length either way.
constexpr std::size_t write_words(std::string_view name, char separator, Case letters, char* out) {
    name = trimmed(name);
    std::size_t length = 0;
    const auto put = [&](char c) {
        if (out != nullptr) out[length] = c;
        ++length;
    };
    bool pending = false;  // a separator is due before the next letter or digit
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '_') {
            pending = length > 0;
            continue;
        }
        if (starts_word(name, i) || pending) put(separator);
        pending = false;
        if (letters == Case::lower && is_upper(c)) {
            put(static_cast<char>(c - 'A' + 'a'));
        } else if (letters == Case::upper && is_lower(c)) {
            put(static_cast<char>(c - 'a' + 'A'));
        } else {
            put(c);
        }
    }
    return length;
}

// Text made while compiling, in static storage once made.
template <std::size_t N>
struct Text {
    std::array<char, N == 0 ? 1 : N> chars{};
    constexpr std::string_view view() const { return {chars.data(), N}; }
};

template <std::size_t N>
constexpr Text<N> copied(std::string_view from) {
    Text<N> out;
    for (std::size_t i = 0; i < N; ++i) out.chars[i] = from[i];
    return out;
}

template <std::size_t N>
constexpr Text<N> words_of(std::string_view name, char separator, Case letters) {
    Text<N> out;
    write_words(name, separator, letters, out.chars.data());
    return out;
}

template <auto Spelling>
constexpr std::string_view name_in() {
    return trimmed(unqualified(argument_of(Spelling())));
}

// Whether a value of an enum has a name, for the values looked through:
// one without is spelt as a cast, "[... = (tool::Color)3]", ')' and digits
// at its end, which is told without reading the rest; any other spelling
// is read whole.
template <auto Spelling>
constexpr bool value_has_name() {
    const std::string_view signature = Spelling();
    if (signature.ends_with(']')) {
        std::size_t at = signature.size() - 1;
        while (at > 0 && is_digit(signature[at - 1])) --at;
        if (at < signature.size() - 1 && at > 0 && signature[at - 1] == ')') return false;
    }
    return !name_in<Spelling>().empty();
}

// Whether each of the N values of a pack has a name, read from the pack's
// one signature as value_has_name reads a value's own. Not read (`read`
// false) where the signature does not split into N spellings at ", ", as
// when a qualifier holds one (`Box<int, 2>::E::A`): the caller then asks
// the values one at a time.
template <std::size_t N>
struct NamesInPack {
    bool read = false;
    std::array<bool, N> named{};
};

// One pass over the bytes, with no call for each: evaluated while compiling,
// a call costs far more than a comparison.
template <std::size_t N>
constexpr NamesInPack<N> names_in_pack(std::string_view signature) {
#if defined(_MSC_VER) && !defined(__clang__)
    static_cast<void>(signature);
    return {};
#else
    const std::string_view list = argument_of(signature);
    const bool enclosed = list.size() >= 2 &&
                          ((list.front() == '{' && list.back() == '}') || (list.front() == '<' && list.back() == '>'));
    if (!enclosed) return {};
    NamesInPack<N> out;
    std::size_t value = 0;
    // Of the spelling's last part (after its last "::"): whether it may be
    // an identifier so far, whether it is empty, and whether it is all '_'.
    bool identifier = true;
    bool empty = true;
    bool underscores = true;
    const std::size_t end = list.size() - 1;
    for (std::size_t i = 1; i <= end; ++i) {
        const char c = list[i];
        const bool ends_value = i == end || (c == ',' && list[i + 1] == ' ');
        if (ends_value) {
            if (value == N) return {};
            out.named[value++] = identifier && !empty && !underscores;
            identifier = true, empty = true, underscores = true;
            ++i;  // the blank after the comma
        } else if (c == ':' && list[i + 1] == ':') {
            identifier = true, empty = true, underscores = true;
            ++i;
        } else {
            const bool digit = c >= '0' && c <= '9';
            identifier = identifier && (is_letter(c) || c == '_' || (digit && !empty));
            empty = false;
            underscores = underscores && c == '_';
        }
    }
    out.read = value == N;
    return out;
#endif
}

// The three forms of a name, each in static storage: as written ("dry_run",
// "DryRun"), as a command-line word ("dry-run") and as a value's placeholder
// ("DRY_RUN"). Empty when `Spelling` gives no name.
template <auto Spelling>
struct NameForms {
    static constexpr bool found = !name_in<Spelling>().empty();

    static constexpr Text<name_in<Spelling>().size()> written_text =
        copied<name_in<Spelling>().size()>(name_in<Spelling>());
    static constexpr Text<write_words(name_in<Spelling>(), '-', Case::lower, nullptr)> word_text =
        words_of<write_words(name_in<Spelling>(), '-', Case::lower, nullptr)>(name_in<Spelling>(), '-', Case::lower);
    static constexpr Text<write_words(name_in<Spelling>(), '_', Case::upper, nullptr)> placeholder_text =
        words_of<write_words(name_in<Spelling>(), '_', Case::upper, nullptr)>(name_in<Spelling>(), '_', Case::upper);

    static constexpr std::string_view written = written_text.view();
    static constexpr std::string_view word = word_text.view();
    static constexpr std::string_view placeholder = placeholder_text.view();
};

template <class T>
using TypeName = NameForms<&spelling_of_type<T>>;
template <auto member>
using MemberName = NameForms<&spelling_of_value<member>>;
template <auto enumerator>
using EnumeratorName = NameForms<&spelling_of_value<enumerator>>;

}  // namespace argot::records::naming
