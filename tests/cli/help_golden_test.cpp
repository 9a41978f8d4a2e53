// rook's help pages as a person reads them, at fixed widths: every text and
// the layout together, held against files under tests/cli/golden.
// After a deliberate change, rewrite the files and review their diff:
//   ROOK_UPDATE_GOLDEN=1 build/tests/cli/cli_test --gtest_filter='GoldenHelp.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "argot/output/help.hpp"
#include "cli/parse_cli.hpp"

namespace {

using Words = std::vector<std::string_view>;

struct Page {
    std::string_view name;
    Words words;
};

const Page pages[] = {
    {"root", {"rook", "--help"}},
    {"live", {"rook", "live", "--help"}},
    {"poll", {"rook", "poll", "--help"}},
};
constexpr std::size_t widths[] = {40, 80, 100};

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GoldenHelp, PagesAtFixedWidths) {
    const bool update = std::getenv("ROOK_UPDATE_GOLDEN") != nullptr;
    for (const Page& page : pages) {
        const auto result = rook::cli::parse_cli(std::span<const std::string_view>(page.words));
        ASSERT_FALSE(result.ok());
        for (const std::size_t width : widths) {
            const std::string path =
                std::string(ROOK_GOLDEN_DIR) + "/help-" + std::string(page.name) + "-" + std::to_string(width) + ".txt";
            SCOPED_TRACE(path);
            const std::string shown = result.error().display(argot::Presentation{.width = width});
            if (update) {
                std::ofstream(path, std::ios::binary) << shown;
                continue;
            }
            EXPECT_EQ(shown, read_file(path)) << "refresh with ROOK_UPDATE_GOLDEN=1 if the change is meant";
        }
    }
}

}  // namespace
