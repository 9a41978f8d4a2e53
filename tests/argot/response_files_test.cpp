// Response files: the words a file gives, the files it names, and every way
// one can fail, each an error naming the file.
#include "argot/parse/response_files.hpp"

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using Files = std::map<std::string, std::string, std::less<>>;

// The words after expansion, or the error's message.
std::variant<std::vector<std::string>, std::string> expand(const Files& files, std::vector<std::string_view> line) {
    // Answers from the map, so no test touches the disk. A path absent from the map fails the way
    // a missing file would, which lets a row test that error by leaving the entry out.
    const auto read = [&](std::string_view path) -> argot::FileContents {
        // Tested before the lookup, so "big" needs no entry and no test has to build a text over
        // the size limit.
        if (path == "big") return argot::ReadFailure{.too_large = true};
        const auto found = files.find(path);
        if (found == files.end()) return argot::ReadFailure{.cause = "No such file or directory"};
        return found->second;
    };
    const argot::Result<argot::ResponseWords> expanded = argot::expand_response_files(line, argot::FileReader(read));
    if (!expanded) return expanded.error().message();
    // The words are views, and expanded ends with this function, so they are copied into strings
    // that the caller can keep.
    const std::span<const std::string_view> words = expanded.value().words();
    return std::vector<std::string>(words.begin(), words.end());
}

using Words = std::vector<std::string>;

TEST(ResponseFiles, AFileGivesItsWordsInPlace) {
    const Files files{
        {"plain", "a b\tc\r\nd  \n"},
        {"quoted", R"('two words' "say \"hi\"" it\'s C:\\dir 'C:\dir' '' x"y"z)"},
        {"outer", "1 @inner 3"},
        {"inner", "2"},
        {"ends", "a -- @inner"},
        {"bom", "\xEF\xBB\xBFword"},
        {"empty", ""},
        {"unicode", "東京 'é\n'"},
    };
    struct Row {
        std::vector<std::string_view> line;
        Words words;
    };
    // In "plain", spaces, tabs and line ends all part words, and a run of them at the end adds no
    // empty word. In "quoted", single quotes keep a backslash as it is, '' gives an empty word,
    // and x"y"z joins into xyz because quotes alone do not end a word. Naming "inner" twice in the
    // "@outer" row is no cycle, since the first use is over by then.
    const Row rows[] = {
        {{"tool", "@plain", "e"}, {"tool", "a", "b", "c", "d", "e"}},
        {{"tool", "@quoted"}, {"tool", "two words", "say \"hi\"", "it's", "C:\\dir", "C:\\dir", "", "xyz"}},
        {{"tool", "@outer", "@inner"}, {"tool", "1", "2", "3", "2"}},
        // After "--", on the line or in a file, '@' starts a value.
        {{"tool", "--", "@plain"}, {"tool", "--", "@plain"}},
        {{"tool", "@ends", "@plain"}, {"tool", "a", "--", "@inner", "@plain"}},
        {{"tool", "@", "x@plain"}, {"tool", "@", "x@plain"}},
        {{"@plain", "x"}, {"@plain", "x"}},  // the program's name is no file
        {{"tool", "@bom", "@empty"}, {"tool", "word"}},
        {{"tool", "@unicode"}, {"tool", "東京", "é\n"}},
        {{"tool"}, {"tool"}},
        {{}, {}},
    };
    for (const Row& row : rows) {
        const auto got = expand(files, row.line);
        // The streamed error is evaluated only on failure, when the variant does hold the message.
        ASSERT_TRUE(std::holds_alternative<Words>(got)) << std::get<std::string>(got);
        EXPECT_EQ(std::get<Words>(got), row.words) << row.line.back();
    }
}

TEST(ResponseFiles, EachFailureNamesTheFile) {
    const Files files{
        {"open", "a\n'b\nc"},    {"escape", "a \\"},     {"latin1", "ok\ncaf\xE9"},
        {"self", "x @self"},     {"ping", "@pong"},      {"pong", "@ping"},
        {"missing", "@nowhere"}, {"big_inside", "@big"}, {"bad\x1b[2J", "@bad\x1b[2J"},
    };
    struct Row {
        std::string_view word;
        std::string message;
    };
    const Row rows[] = {
        {"@nowhere", "cannot read the response file 'nowhere': No such file or directory"},
        {"@missing", "cannot read the response file 'nowhere': No such file or directory"},
        {"@big_inside", "the response file 'big' is larger than 16777216 bytes"},
        {"@open", "the response file 'open' opens a quote on line 2 that it never closes"},
        {"@escape", "the response file 'escape' ends in a backslash that escapes nothing (line 1)"},
        {"@latin1", "the response file 'latin1' is not valid UTF-8 (line 2)"},
        {"@self", "the response file 'self' names itself, directly or through other files"},
        {"@ping", "the response file 'ping' names itself, directly or through other files"},
        {"@bad\x1b[2J", "the response file 'bad\\u{1b}[2J' names itself, directly or through other files"},
    };
    for (const Row& row : rows) {
        const auto got = expand(files, {"tool", "x", row.word});
        ASSERT_TRUE(std::holds_alternative<std::string>(got)) << row.word;
        EXPECT_EQ(std::get<std::string>(got), row.message);
    }
}

TEST(ResponseFiles, NestingStopsAtItsDepth) {
    Files files;
    // With a depth of 16 this writes f0 to f15, each naming the next. The last would name f16,
    // which has no entry, so its text is replaced below.
    for (std::size_t i = 0; i < argot::max_response_file_depth; ++i) {
        files["f" + std::to_string(i)] = "@f" + std::to_string(i + 1);
    }
    // Ends the chain at exactly the permitted number of files, which must still expand.
    files["f" + std::to_string(argot::max_response_file_depth - 1)] = "deepest";
    EXPECT_EQ(std::get<Words>(expand(files, {"tool", "@f0"})), (Words{"tool", "deepest"}));
    // There is no f16 in the map, yet the error expected is about depth, so the limit has to be
    // checked before the file is read. The literal 16 here and in the message must change along
    // with max_response_file_depth.
    files["f" + std::to_string(argot::max_response_file_depth - 1)] = "@f16";
    EXPECT_EQ(std::get<std::string>(expand(files, {"tool", "@f0"})),
              "the response file 'f16' is nested more than 16 files deep");
}

// A line that names no file is handed on as it is: nothing read, nothing
// copied.
TEST(ResponseFiles, ALineWithoutFilesIsViewedAsItIs) {
    int reads = 0;
    const auto read = [&](std::string_view) -> argot::FileContents {
        ++reads;
        return std::string();
    };
    const std::vector<std::string_view> line{"tool", "a", "--", "@b"};
    const argot::Result<argot::ResponseWords> expanded = argot::expand_response_files(line, argot::FileReader(read));
    ASSERT_TRUE(expanded);
    // Equal pointers show that the result views the caller's own array, so line has to outlive
    // expanded.
    EXPECT_EQ(expanded.value().words().data(), line.data());
    EXPECT_EQ(reads, 0);
}

}  // namespace
