// What rook's help looked like in real terminals before it wrapped: at 60 and
// 80 columns the terminal folded lines of 227 cells back to column 0,
// splitting words ("(fi|re-and-forget)"). Held for every command, hidden ones
// too, at widths around those: no line is wider than the width, and every
// text still reads whole, word after word, once the layout's blanks and line
// breaks are set aside.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "argot/output/help.hpp"
#include "argot/text/text.hpp"
#include "cli/parse_cli.hpp"

namespace {

using argot::Command;
using argot::CommandPath;

std::string squeeze(std::string_view text) {
    std::string out;
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;) out += (out.empty() ? "" : " ") + word;
    return out;
}

void expect_fits(const CommandPath& path, std::size_t width) {
    const argot::HelpPage page = argot::gather_help(path);
    const std::string shown = argot::layout_help(page, argot::Presentation{.width = width});
    SCOPED_TRACE(argot::path_name(path) + " at " + std::to_string(width) + "\n" + shown);
    std::istringstream lines(shown);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(argot::display_width(line), width) << line;
        EXPECT_FALSE(line.ends_with(' ')) << line;
    }
    const std::string flat = squeeze(shown);
    EXPECT_NE(flat.find(squeeze(path.command->about)), std::string::npos);
    for (const argot::Arg& arg : path.command->args) {
        EXPECT_NE(flat.find(squeeze(argot::arg_description(arg))), std::string::npos) << arg.id;
    }
    for (const Command* sub : path.command->subcommands) {
        if (sub->hidden) continue;
        EXPECT_NE(flat.find(squeeze(sub->about)), std::string::npos) << sub->name;
    }
}

void expect_all_fit(const CommandPath& path) {
    for (const std::size_t width : {40, 60, 80, 100, 120}) expect_fits(path, width);
    for (const Command* sub : path.command->subcommands) expect_all_fit(CommandPath{sub, &path});
}

TEST(HelpLayout, EveryPageFitsItsWidthAndSplitsNoWord) {
    const Command root = rook::cli::build_command_tree();
    expect_all_fit(CommandPath{&root});
}

}  // namespace
