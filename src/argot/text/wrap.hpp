// Breaking text into lines that fit a number of terminal cells. Words are the
// runs between blanks, and a bracketed run that starts a word ("[default:
// 500]") is one word; a line never splits a word, and a word wider than a
// line stands alone on one.
//
//     argot::wrap("How long to wait [default: 500]", 20, 20);  // {"How long to wait", "[default: 500]"}
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace argot {

// The lines of `text`, filled greedily: the first holds at most `first`
// cells, every later one at most `rest`. A line break in the text ends a line
// there. Blanks between words become one; no line begins or ends with one.
std::vector<std::string> wrap(std::string_view text, std::size_t first, std::size_t rest);

// `text` wrapped to `width` cells, every line after the first indented by
// `indent` blanks (which count against the width); each line ends with '\n'.
std::string wrap_hanging(std::string_view text, std::size_t first, std::size_t width, std::size_t indent);
// The same, written at the end of `out`: a page is laid out in one buffer.
void append_wrapped(std::string& out, std::string_view text, std::size_t first, std::size_t width,
                    std::size_t indent);

// The cells of the widest word of `text`: the narrowest it can be wrapped.
std::size_t widest_word(std::string_view text);

}  // namespace argot
