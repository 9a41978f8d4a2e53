// greet: a whole tool in one file. Declares its command line, parses through
// the run helper (which checks the tree while compiling) and reads typed values.
#include <cstdint>
#include <string>

#include "argot/decl/decl.hpp"
#include "argot/parse/match.hpp"
#include "argot/parse/parser.hpp"
#include "argot/run/run.hpp"
#include "argot/text/text.hpp"
#include "os/native.hpp"

namespace {

using argot::Arg;
using argot::Command;
using argot::ValueType;

constexpr std::string_view moods[] = {"warm", "formal", "curt"};
constexpr Arg greet_args[] = {
    Arg::positional("name").make_required().with_help("Whom to greet"),
    Arg::option("times").with_short('n').with_type(ValueType::U32).with_default("1"),
    Arg::option("mood").with_choices(moods).with_default("warm").with_help("How to sound"),
    Arg::flag("shout", "shout").with_help("Upper case"),
};
constexpr Command greet{.name = "greet", .about = "Say hello", .version = "1.0.0", .args = greet_args};

std::string greeting(argot::Match& match) {
    const std::string name = argot::quote_word(*match.take_one<std::string>("name"));
    const std::uint32_t times = *match.take_one<std::uint32_t>("times");  // has a default
    const std::string mood = *match.take_one<std::string>("mood");
    const bool shout = *match.take_one<bool>("shout");  // a flag is always there
    const std::string line = mood == "formal" ? "Good day, " + name
                             : mood == "curt" ? "Hi " + name
                                              : "Hello, " + name + "!";
    std::string out;
    for (std::uint32_t i = 0; i < times; ++i) out += (shout ? line + " (loudly)" : line) + "\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr argot::Front front{"greet", argot::os::native};
    return front.guard([&] {
        // The tree too: a shell asking greet to complete is answered from it.
        auto parsed = front.parse(argc, argv, greet, [](auto words) { return argot::parse<greet>(words); });
        if (!parsed) return parsed.status();  // help, version or an error: shown, status chosen
        return front.print(greeting(*parsed));
    });
}
