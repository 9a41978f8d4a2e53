// A program names its colour option by member (or, on a tree, by its
// argument); one that is no option of type ColourChoice does not compile,
// and the message names the mistake and the member: -DCASE_<mistake> picks
// one. Without a case every form is right and compiles.
#include <string>
#include <string_view>

#include "argot/decl/decl.hpp"
#include "argot/records/description.hpp"
#include "argot/run/run.hpp"
#include "os/native.hpp"

namespace tool {

struct Tool {
    argot::ColourChoice color = argot::ColourChoice::Auto;
    argot::ColourChoice shade = argot::ColourChoice::Auto;
    argot::ColourChoice undescribed = argot::ColourChoice::Auto;
    bool verbose = false;
    std::string name;
};

using namespace argot::records;
constexpr auto describe(For<Tool>) {
    return command<Tool>("A tool", field(&Tool::color, option()), field(&Tool::shade, positional()),
                         field(&Tool::verbose, flag()), field(&Tool::name, option()));
}

constexpr std::string_view words[] = {"auto", "always", "never"};
constexpr argot::Arg tree_args[] = {argot::Arg::option("color").with_choices(words),
                                    argot::Arg::flag("plain", "plain")};

}  // namespace tool

// Named as a program names it, where the front is made.
int main(int argc, char** argv) {
    const argot::Front front{"tool", argot::os::native};
    static_cast<void>(front.with_colour_option(tool::tree_args[0]));
#if defined(CASE_colour_option_is_not_a_member_of_type_argot_ColourChoice)
    const argot::Front painted = front.with_colour_option(&tool::Tool::verbose);
#elif defined(CASE_colour_option_is_a_member_that_no_field_describes)
    const argot::Front painted = front.with_colour_option(&tool::Tool::undescribed);
#elif defined(CASE_colour_option_is_not_an_option_with_a_long_name)
    const argot::Front painted = front.with_colour_option(&tool::Tool::shade);
#elif defined(CASE_colour_option_argument_is_not_an_option_with_a_long_name)
    const argot::Front painted = front.with_colour_option(tool::tree_args[1]);
#else
    const argot::Front painted = front.with_colour_option(&tool::Tool::color);
#endif
    return painted.parse<tool::Tool>(argc, argv).status();
}
