// remind: a record-layer tool with an enum member, whose enumerators are its
// words, and a member type the layer is told about in the program's own
// files: a duration with a parser of its own. Prints the record it parsed.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "argot/records/debug.hpp"
#include "argot/records/tree.hpp"
#include "argot/run/run.hpp"
#include "argot/decl/value.hpp"
#include "os/native.hpp"

namespace remind {

// A choice of `low`, `normal` and `high`.
enum class Urgency { Low, Normal, High };

// "90", "90s", "15m" or "2h", as seconds: one of the values the engine holds.
argot::ParsedValue parse_duration(const argot::ValueType& /*self*/, std::string_view word) {
    const argot::ValueProblem problem{
        .kind = argot::ErrorKind::ValueValidation,
        .reason = argot::Reason::Own,
        .own_words = "expected a number of seconds, or of minutes or hours ending in 'm' or 'h'"};
    std::uint64_t unit = 1;
    if (!word.empty() && (word.back() == 's' || word.back() == 'm' || word.back() == 'h')) {
        unit = word.back() == 'h' ? 3600 : word.back() == 'm' ? 60 : 1;
        word.remove_suffix(1);
    }
    if (word.empty() || word.size() > 9) return problem;  // at most 999999999 hours: no overflow
    std::uint64_t count = 0;
    for (const char c : word) {
        if (c < '0' || c > '9') return problem;
        count = count * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return argot::Value{count * unit};
}
constexpr argot::ValueType duration{.parser = &parse_duration, .holds = argot::value_alternative<std::uint64_t>};

}  // namespace remind

// A member type of one's own: what the engine parses it from, and how it is
// made, written back and shown.
template <>
struct argot::records::ValueTraits<std::chrono::seconds> {
    using stored = std::uint64_t;
    static constexpr ValueType type = remind::duration;
    static std::chrono::seconds from_stored(std::uint64_t seconds) {
        return std::chrono::seconds(static_cast<std::chrono::seconds::rep>(seconds));
    }
    static std::string word(std::chrono::seconds value) { return std::to_string(value.count()); }
    static void append_debug(std::string& out, std::chrono::seconds value) {
        out += std::to_string(value.count()) + "s";
    }
};

namespace remind {

struct Remind {
    std::vector<std::string> message;
    std::optional<std::chrono::seconds> after;
    std::uint32_t times = 1;  // an initialiser is the default: [default: 1]
    Urgency urgency = Urgency::Normal;
};

using namespace argot::records;
constexpr auto describe(For<Remind>) {
    return command<Remind>("Remind me of something", field(&Remind::message, positional().make_required()),
                           field(&Remind::after, option().with_help("How long to wait")),
                           field(&Remind::times, option().with_short('n')), field(&Remind::urgency, option()));
}

}  // namespace remind

int main(int argc, char** argv) {
    constexpr argot::Front front{"remind", argot::os::native};
    return front.guard([&] {
        auto parsed = front.parse<remind::Remind>(argc, argv);
        if (!parsed) return parsed.status();
        return front.print(argot::records::debug(*parsed) + "\n");
    });
}
