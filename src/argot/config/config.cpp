// TOML read with toml++, compiled into this one file (header-only), so the
// library carries no shared library of its own and builds alike for every
// standard library and system.
#include "argot/config/config.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>
#include <variant>

// These macros must be set before the toml++ header below is included. With exceptions off,
// toml::parse hands back a parse_result that is either a table or an error, and read() relies on
// testing it.
#define TOML_EXCEPTIONS 0
#define TOML_HEADER_ONLY 1
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

#include "argot/decl/builtins.hpp"
#include "argot/error/error.hpp"
#include "argot/parse/lexer.hpp"
#include "argot/text/suggest.hpp"

namespace argot::config {
namespace {

// The phrase, article included, goes into a fault's `found` as it is, to stand beside the
// `expected` phrases that words_of and scalar set.
std::string_view type_name(toml::node_type type) {
    switch (type) {
        case toml::node_type::string: return "a string";
        case toml::node_type::integer: return "an integer";
        case toml::node_type::floating_point: return "a float";
        case toml::node_type::boolean: return "a boolean";
        case toml::node_type::date: return "a date";
        case toml::node_type::time: return "a time";
        case toml::node_type::date_time: return "a date-time";
        case toml::node_type::array: return "an array";
        case toml::node_type::table: return "a table";
        case toml::node_type::none: break;
    }
    return "nothing";
}

std::string decimal(std::int64_t number) {
    return std::to_string(number);
}

// The shortest text that reads back as the same double.
std::string decimal(double number) {
    // The longest shortest form of a double, such as -2.2250738585072014e-308, has 24 characters,
    // so 32 leave room. Without a format argument to_chars picks the shorter notation: 0.5 gives
    // "0.5", 8.0 gives "8".
    std::array<char, 32> text{};
    const auto [end, failure] = std::to_chars(text.data(), text.data() + text.size(), number);
    if (failure != std::errc()) return {};
    return std::string(text.data(), end);
}

// A fault found while walking the file; the earliest in the file is the one
// reported, whatever order the tables are walked in.
class Walk {
   public:
    // Both arguments are kept by reference or view, so the name and the vector must outlive the
    // walk. Settings are appended even after a fault; the caller has to ask fault() before using
    // them.
    Walk(std::string_view name, std::vector<std::tuple<const Command*, std::size_t, Setting>>& found)
        : name_(name), found_(found) {}

    // toml++ iterates a table in key order, not in file order, which is why report() has to
    // compare places instead of keeping the first fault it is given.
    void table(const toml::table& table, const Command& command, const std::string& path) {
        for (const auto& [key, node] : table) entry(key, node, command, path);
    }

    // Moves the fault out, so it is callable on an rvalue alone: read() calls it once, when the
    // walk is over.
    std::optional<FileFault> fault() && { return std::move(fault_); }

   private:
    FileFault at(FileProblem problem, const toml::source_region& where, std::string_view key,
                 const std::string& path) const {
        return FileFault{.problem = problem,
                         .name = std::string(name_),
                         .line = where.begin.line,
                         .column = where.begin.column,
                         .key = std::string(key),
                         .table = path};
    }

    // Pairs compare by line first, then by column: with 7:1 kept, a fault at 3:5 replaces it, and
    // one at 7:4 is dropped. On a tie the one reported first stays.
    void report(FileFault fault) {
        const auto place = [](const FileFault& f) { return std::pair(f.line, f.column); };
        if (!fault_ || place(fault) < place(*fault_)) fault_ = std::move(fault);
    }

    // Resolves one key against one command. Options are tried before subcommands, so a name that
    // both share means the option. Subcommands match by name here, not by alias, which
    // split_options respects when it writes table headers.
    void entry(const toml::key& key, const toml::node& node, const Command& command, const std::string& path) {
        const std::string_view name = key.str();
        for (std::size_t i = 0; i < command.args.size(); ++i) {
            const Arg& arg = command.args[i];
            // The takes_setting test also keeps an empty TOML key from matching a positional,
            // whose long name is empty.
            if (arg.long_name != name || !takes_setting(arg)) continue;
            option(arg, i, key, node, command, path);
            return;
        }
        for (const Command* sub : command.subcommands) {
            if (sub->name != name) continue;
            if (const toml::table* table = node.as_table()) {
                // Recurses with the dotted path that faults quote: from the root, `install` gives
                // "install"; inside it, `deps` gives "install.deps".
                this->table(*table, *sub, path.empty() ? std::string(name) : path + "." + std::string(name));
            } else {
                // The place is that of the key, as for an unknown key; a value of the wrong type
                // is placed at the value instead.
                report(at(FileProblem::NotATable, key.source(), name, path));
            }
            return;
        }
        FileFault fault = at(FileProblem::UnknownKey, key.source(), name, path);
        // The candidates are the same names that the two loops above accept, so a suggestion is a
        // key that would have matched at this level.
        const std::vector<std::string_view> keys = keys_of(command);
        if (const auto similar = closest_match(name, keys)) fault.similar = std::string(*similar);
        report(std::move(fault));
    }

    // Which arguments a key may set: those with a long name, except the ones that print help or
    // the version. Level::by_long applies the same exclusions when writing, and the two must agree
    // for a written file to read back.
    static bool takes_setting(const Arg& arg) {
        return !arg.long_name.empty() && arg.action != Action::Help && arg.action != Action::Version;
    }

    static std::vector<std::string_view> keys_of(const Command& command) {
        std::vector<std::string_view> keys;
        for (const Arg& arg : command.args) {
            if (takes_setting(arg)) keys.push_back(arg.long_name);
        }
        for (const Command* sub : command.subcommands) keys.push_back(sub->name);
        return keys;
    }

    // Turns the node into words as the command line would carry them. A failed conversion may
    // leave some words behind, but the vector is local and is dropped with the fault reported.
    void option(const Arg& arg, std::size_t i, const toml::key& key, const toml::node& node, const Command& command,
                const std::string& path) {
        std::vector<std::string> words;
        std::string_view expected;
        if (!words_of(arg, node, words, expected)) {
            FileFault fault = at(FileProblem::WrongType, node.source(), key.str(), path);
            fault.expected = expected;
            fault.found = type_name(node.type());
            report(std::move(fault));
            return;
        }
        // The option is recorded by its command's address and its index in args, the pair that
        // File::setting looks up. The value's place, key and table are copied along because the
        // parsed document is destroyed when read() returns.
        found_.emplace_back(&command, i,
                            Setting{std::move(words), at(FileProblem::WrongType, node.source(), key.str(), path)});
    }

    // The words the option reads from the node, or false with the TOML
    // types it takes.
    static bool words_of(const Arg& arg, const toml::node& node, std::vector<std::string>& words,
                         std::string_view& expected) {
        if (arg.action == Action::SetTrue) {
            expected = "a boolean";
            const auto value = node.value<bool>();
            // value<bool>() in toml++ also converts integers, so the node's own type is checked as
            // well; otherwise `verify = 1` would pass as true.
            if (!node.is_boolean() || !value) return false;
            words.emplace_back(*value ? "true" : "false");
            return true;
        }
        if (arg.action == Action::Count) {
            expected = "an integer";
            if (!node.is_integer()) return false;
            // The dereference relies on the is_integer test above: an integer node always yields
            // an int64.
            words.push_back(decimal(*node.value<std::int64_t>()));
            return true;
        }
        // An option that doesn't collect values takes exactly one scalar, so an array given to it
        // fails there with the scalar's expected type.
        if (arg.action != Action::Append) return scalar(arg.type, node, words, expected);
        if (const toml::array* array = node.as_array()) {
            // Each item becomes one word, in array order: ["amd64", "arm64"] gives two words. An
            // empty array succeeds with no words, so the option still gets a setting.
            for (const toml::node& item : *array) {
                if (!scalar(arg.type, item, words, expected)) {
                    expected = "an array";
                    return false;
                }
            }
            return true;
        }
        // A string for a delimited text option stays a single word here, delimiters included;
        // nothing is split at this step.
        if (arg.is_delimited() && node.is_string()) return scalar(arg.type, node, words, expected);
        expected = arg.is_delimited() ? "an array or a string" : "an array";
        return false;
    }

    static bool scalar(const ValueType& type, const toml::node& node, std::vector<std::string>& words,
                       std::string_view& expected) {
        // Checks the TOML type and nothing more. Sign and range are not looked at: -1 for an
        // unsigned option passes as the word "-1".
        switch (type.number_kind()) {
            case NumberKind::Unsigned:
            case NumberKind::Signed:
                expected = "an integer";
                if (!node.is_integer()) return false;
                words.push_back(decimal(*node.value<std::int64_t>()));
                return true;
            case NumberKind::Floating:
                expected = "a number";
                // An integer is accepted where a float is wanted, so `ratio = 2` need not be
                // written 2.0; it gives the word "2".
                if (node.is_integer()) {
                    words.push_back(decimal(*node.value<std::int64_t>()));
                } else if (node.is_floating_point()) {
                    words.push_back(decimal(*node.value<double>()));
                } else {
                    return false;
                }
                return true;
            // Types that are not numbers leave the switch and are read as a boolean or, failing
            // that, as a string.
            case NumberKind::None:
            case NumberKind::Unfit: break;
        }
        if (type.holds == value_alternative<bool>) {
            expected = "a boolean";
            if (!node.is_boolean()) return false;
            words.emplace_back(*node.value<bool>() ? "true" : "false");
            return true;
        }
        expected = "a string";
        if (!node.is_string()) return false;
        // The view points into the parsed document; emplace_back makes the string that outlives
        // it.
        words.emplace_back(*node.value<std::string_view>());
        return true;
    }

    std::string_view name_;
    std::vector<std::tuple<const Command*, std::size_t, Setting>>& found_;
    std::optional<FileFault> fault_;
};

// A TOML basic string: quotes, backslashes and controls escaped, the rest
// as it is (the text is UTF-8: to_args has said so otherwise).
std::string toml_string(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // A plain char may be signed, which would make UTF-8 bytes from 0x80 up negative and below
        // 0x20. As unsigned they miss the control range and are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            constexpr std::string_view hex = "0123456789ABCDEF";
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The characters TOML allows in an unquoted key, spelled out as ASCII ranges so that the locale
// has no say. An empty key has to be quoted, hence the first test.
bool bare_key(std::string_view key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// Quoting keeps a name in one piece: a.b written bare would mean key b in table a, while "a.b" is
// a single key.
std::string toml_key(std::string_view key) {
    return bare_key(key) ? std::string(key) : toml_string(key);
}

// One level's options as keys, in the order the words give them.
class Level {
   public:
    explicit Level(const Command& command) : command_(&command) {}

    // Takes the word when a key can hold it.
    bool take(std::string_view word) {
        // False means the word is not consumed, and split_options then leaves it in argv. A value
        // counts only when it is attached, as in --jobs=8; a bare --jobs of an option that takes a
        // value is refused.
        const Token token = lex(word);
        if (token.kind == TokenKind::Short) return take_count(token.name);
        if (token.kind != TokenKind::Long) return false;
        if (token.value) {
            const Arg* arg = by_long(token.name);
            if (arg == nullptr || !arg->takes_value()) return false;
            // Values pile up in order for every option; write() puts them all in an array for an
            // Append option and otherwise uses the last, so --jobs=4 --jobs=8 is written as 8.
            values(*arg).emplace_back(*token.value);
            return true;
        }
        if (const Arg* arg = by_long(token.name)) {
            if (arg->action == Action::SetTrue) {
                // Assigned rather than appended: a flag holds one word, and a later --no- form
                // replaces it, or the reverse.
                values(*arg) = {"true"};
                return true;
            }
            if (arg->action == Action::Count) return add_count(*arg, 1);
            return false;
        }
        // Tried after the full name, so an option really called no-cache is found as itself. For
        // --no-verify, dropping three characters leaves verify, which is set to false if it is
        // negatable.
        if (token.name.starts_with("no-")) {
            const Arg* arg = by_long(token.name.substr(3));
            if (arg == nullptr || !arg->negatable) return false;
            values(*arg) = {"false"};
            return true;
        }
        return false;
    }

    void write(std::string& toml, const std::string& table) const {
        // A level without keys leaves no trace, not even its table header.
        if (keys_.empty()) return;
        // The root has an empty table name and so no header. Its keys must be written first,
        // because in TOML a key after a header belongs to that table; split_options writes the
        // levels in that order.
        if (!table.empty()) toml += (toml.empty() ? "[" : "\n[") + table + "]\n";
        for (const auto& [arg, words] : keys_) {
            toml += toml_key(arg->long_name) + " = ";
            // An Append option is an array even with one value, the form that words_of accepts for
            // every such option.
            if (arg->action == Action::Append) {
                toml += "[";
                for (std::size_t i = 0; i < words.size(); ++i) toml += (i == 0 ? "" : ", ") + value(*arg, words[i]);
                toml += "]";
            } else {
                toml += value(*arg, words.empty() ? std::string() : words.back());
            }
            toml += "\n";
        }
    }

   private:
    // The address returned lies in the command's own args, and values() uses it as the option's
    // identity. Null for --help and --version keeps those words in argv.
    const Arg* by_long(std::string_view name) const {
        for (const Arg& arg : command_->args) {
            if (arg.long_name == name && arg.action != Action::Help && arg.action != Action::Version) return &arg;
        }
        return nullptr;
    }

    // Finds the option's words or adds an empty list at the end, which keeps keys in order of
    // first appearance. The reference holds until the next call that adds an option, since keys_
    // may then move.
    std::vector<std::string>& values(const Arg& arg) {
        for (auto& [key, words] : keys_) {
            if (key == &arg) return words;
        }
        return keys_.emplace_back(&arg, std::vector<std::string>()).second;
    }

    // "-vvv": a counted flag with a long name, as often as its letter.
    bool take_count(std::string_view letters) {
        // All letters must be the same: "vvv" is three counts, while a mixed group like "vx" is
        // refused whole and stays in argv.
        if (letters.empty() || letters.find_first_not_of(letters.front()) != std::string_view::npos) return false;
        for (const Arg& arg : command_->args) {
            if (arg.short_name == letters.front() && arg.action == Action::Count && !arg.long_name.empty()) {
                return add_count(arg, letters.size());
            }
        }
        return false;
    }

    // Keeps a running total as a single decimal word: -vv stores "2", and a later --verbose of the
    // same option makes it "3".
    bool add_count(const Arg& arg, std::size_t times) {
        std::vector<std::string>& words = values(arg);
        const std::uint64_t count = (words.empty() ? 0 : std::stoull(words.front())) + times;
        words = {std::to_string(count)};
        return true;
    }

    // A number, a flag's or a boolean's word stands bare; the rest is text.
    static std::string value(const Arg& arg, const std::string& word) {
        // Quotes follow the option's type, not the look of the word: 8 stands bare for a number
        // but becomes "8" for a text option, since scalar() demands a string there.
        const bool bare = arg.action == Action::SetTrue || arg.action == Action::Count ||
                          arg.type.number_kind() != NumberKind::None || arg.type.holds == value_alternative<bool>;
        return bare ? word : toml_string(word);
    }

    // A pointer, not a reference, so that split_options can assign a new Level over the old one.
    const Command* command_;
    std::vector<std::pair<const Arg*, std::vector<std::string>>> keys_;
};

}  // namespace

// Walks the words while following the subcommands, with one Level collecting the options of the
// current command. For example, crate --jobs=8 install --arch=amd64, with arch an Append option,
// leaves crate install in argv and writes jobs = 8, a blank line, [install] and arch = ["amd64"].
ConfigText split_options(const Command& root, std::span<const std::string> argv) {
    ConfigText out;
    const Command* command = &root;
    std::string table;
    Level level(root);
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& word = argv[i];
        // The program's name is kept untested, so one that equals a subcommand's name doesn't open
        // a level.
        if (i == 0) {
            out.argv.push_back(word);
        } else if (word == "--") {
            // From -- on, words are plain arguments even when they look like options, so they are
            // copied whole, the -- included.
            out.argv.insert(out.argv.end(), argv.begin() + static_cast<std::ptrdiff_t>(i), argv.end());
            break;
        } else if (const Command* sub = command->has_subcommands() ? find_subcommand(*command, word) : nullptr) {
            // The finished level must be written before table and command move on, or its keys
            // would land under the subcommand's header.
            level.write(out.toml, table);
            out.argv.push_back(word);
            // Built from the declared name, not the word, which may be an alias that Walk::entry
            // would not recognise.
            table = table.empty() ? toml_key(sub->name) : table + "." + toml_key(sub->name);
            command = sub;
            level = Level(*sub);
        } else if (!level.take(word)) {
            out.argv.push_back(word);
        }
    }
    level.write(out.toml, table);
    return out;
}

// Commands are compared by address, so the lookup works with the very tree that read() was given;
// an equal copy finds nothing. `arg` is the index in that command's args.
std::optional<Setting> File::setting(const Command& command, std::size_t arg) const {
    for (const Entry& entry : entries_) {
        if (entry.command == &command && entry.arg == arg) return entry.setting;
    }
    return std::nullopt;
}

// Parses, then walks the table against the tree. A syntax error ends it before the walk, and any
// fault in the walk discards all settings found, so a caller never gets part of a file.
Result<File> read(const Command& root, std::string_view name, std::string_view text) {
    toml::parse_result parsed = toml::parse(text, std::string(name));
    if (!parsed) {
        const toml::parse_error& error = parsed.error();
        return config_file_error(FileFault{.problem = FileProblem::Syntax,
                                           .name = std::string(name),
                                           .cause = std::string(error.description()),
                                           .line = error.source().begin.line,
                                           .column = error.source().begin.column});
    }
    std::vector<std::tuple<const Command*, std::size_t, Setting>> found;
    Walk walk(name, found);
    walk.table(parsed.table(), root, {});
    if (std::optional<FileFault> fault = std::move(walk).fault()) return config_file_error(std::move(*fault));
    File file;
    for (auto& [command, arg, setting] : found) file.entries_.push_back({command, arg, std::move(setting)});
    return file;
}

std::optional<std::string> default_path(std::string_view program, const System& system, Platform platform) {
    const std::string name(program);
    if (platform == Platform::Windows) {
        const std::optional<std::string> appdata = system.variable("APPDATA");
        // An empty variable counts as unset; otherwise the path would start at the root of the
        // current drive.
        if (!appdata || appdata->empty()) return std::nullopt;
        return *appdata + "\\" + name + "\\config.toml";
    }
    // A relative XDG_CONFIG_HOME is ignored and HOME is tried next. With HOME=/home/me and program
    // crate the result is /home/me/.config/crate/config.toml.
    if (const std::optional<std::string> xdg = system.variable("XDG_CONFIG_HOME"); xdg && xdg->starts_with('/')) {
        return *xdg + "/" + name + "/config.toml";
    }
    const std::optional<std::string> home = system.variable("HOME");
    if (!home || home->empty()) return std::nullopt;
    return *home + "/.config/" + name + "/config.toml";
}

// Three outcomes: a null pointer when there is no file to read, an error, or the settings. A path
// named on the line replaces the default place entirely; the two are not merged.
Result<std::unique_ptr<const Settings>> FileSource::read(const Command& tree, std::span<const std::string_view> words,
                                                         const System& system) const {
    const std::optional<std::string_view> named = last_option_value(words, option_);
    std::optional<std::string> path = named ? std::optional<std::string>(*named) : std::nullopt;
    if (!path && default_place_) path = default_path(program_, system);
    if (!path) return std::unique_ptr<const Settings>();
    FileContents contents = system.read_file(*path, max_config_file_bytes);
    if (const ReadFailure* failure = std::get_if<ReadFailure>(&contents)) {
        // A missing file is silent at the default place alone. If the line named it, that is an
        // error, and so is a file that exists but can't be read or is too large, wherever it lies.
        if (failure->missing && !named) return std::unique_ptr<const Settings>();
        return config_file_error(
            FileFault{.problem = failure->too_large ? FileProblem::TooLarge : FileProblem::Unreadable,
                      .name = *path,
                      .cause = failure->cause,
                      .limit = max_config_file_bytes});
    }
    // Qualified because a plain `read` would find this member function rather than the one that
    // reads text.
    Result<File> file = config::read(tree, *path, std::get<std::string>(contents));
    if (!file) return std::move(file).error();
    return std::unique_ptr<const Settings>(std::make_unique<const File>(std::move(file).value()));
}

}  // namespace argot::config
