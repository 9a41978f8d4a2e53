// The single-line debug rendering of records and of the values in them,
// walking each record's description:
//
//     std::string line = argot::records::debug(add);  // Add { name: "x", size: Some(3), force: false }
//
// A record renders as its display name, then its fields in declaration order
// between braces (a record without fields as its name alone); a group as the
// record it holds. Texts are quoted with words from outside escaped, absent
// optionals are None and present ones Some(...), lists stand in brackets.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "argot/records/description.hpp"
#include "argot/text/text.hpp"

namespace argot::records {

// Out of line: every record's rendering calls them, and compiled into each
// field of each record they would make a program's build the slower.
void append_whole(std::string& out, std::uint64_t value);
void append_whole(std::string& out, std::int64_t value);
void append_field_name(std::string& out, bool first, std::string_view id);

inline void append_debug(std::string& out, std::string_view text) {
    append_quoted_debug(out, text);
}
inline void append_debug(std::string& out, const std::string& text) {
    append_quoted_debug(out, text);
}
inline void append_debug(std::string& out, const char* text) {
    append_quoted_debug(out, text);
}

template <std::same_as<bool> B>
void append_debug(std::string& out, B value) {
    append_text(out, value ? "true" : "false");
}

template <std::integral N>
requires(WholeNumber<N>) void append_debug(std::string& out, N value) {
    if constexpr (std::is_signed_v<N>) {
        append_whole(out, static_cast<std::int64_t>(value));
    } else {
        append_whole(out, static_cast<std::uint64_t>(value));
    }
}

template <std::floating_point F>
requires(std::same_as<F, float> || std::same_as<F, double>) void append_debug(std::string& out, F value) {
    append_text(out, decimal_word(value));
}

// A value type of a program's own renders as its ValueTraits say.
template <class T>
requires requires(std::string& out, const T& value) {
    ValueTraits<T>::append_debug(out, value);
}
void append_debug(std::string& out, const T& value) {
    ValueTraits<T>::append_debug(out, value);
}

// A group held as the variant itself; declared here, for the optional and
// the list below find no overload that follows them.
template <class... Records>
void append_debug(std::string& out, const std::variant<Records...>& group);

template <class T>
void append_debug(std::string& out, const std::optional<T>& value) {
    if (!value) {
        append_text(out, "None");
        return;
    }
    append_text(out, "Some(");
    append_debug(out, *value);
    append_text(out, ")");
}

template <class T>
void append_debug(std::string& out, const std::vector<T>& items) {
    append_text(out, "[");
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i != 0) append_text(out, ", ");
        append_debug(out, items[i]);
    }
    append_text(out, "]");
}

template <class Group>
concept CommandGroup = requires(const Group& group) {
    typename Group::Variant;
    requires std::same_as < std::remove_cvref_t<decltype(group.value)>,
    typename Group::Variant > ;
};

template <class Record>
void append_record(std::string& out, const Record& record);

template <CommandGroup Group>
void append_debug(std::string& out, const Group& group) {
    append_debug(out, group.value);
}

// The record the group holds, found by its position: a visit would compile
// a table and its machinery for each group.
template <class... Records>
void append_debug(std::string& out, const std::variant<Records...>& group) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((group.index() == I ? append_record(out, *std::get_if<I>(&group)) : void()), ...);
    }
    (std::index_sequence_for<Records...>{});
}

template <Described Record>
requires(!CommandGroup<Record>) void append_debug(std::string& out, const Record& record) {
    append_record(out, record);
}

template <class Record>
void append_record(std::string& out, const Record& record) {
    append_text(out, record_display_name<Record>);
    if constexpr (description<Record>.field_count > 0) {
        append_text(out, " { ");
        bool first = true;
        for_each_field<Record>([&](auto field) {
            constexpr const auto& one = decltype(field)::value;
            append_field_name(out, first, field_id<decltype(field)>());
            first = false;
            using Member = std::remove_cvref_t<decltype(record.*one.member)>;
            if constexpr (is_subcommand_field<std::remove_cvref_t<decltype(one)>> || FieldTraits<Member>::known) {
                append_debug(out, record.*one.member);
            }
        });
        append_text(out, " }");
    }
}

template <class T>
std::string debug(const T& value) {
    std::string out;
    append_debug(out, value);
    return out;
}

}  // namespace argot::records
