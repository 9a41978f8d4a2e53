#include "argot/text/suggest.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace argot {
namespace {
// Words longer than this are not worth comparing and would make a hostile
// argument vector cost quadratic time.
constexpr std::size_t max_compared_length = 64;
constexpr double min_similarity = 0.7;
}  // namespace

double jaro_similarity(std::string_view a, std::string_view b) {
    if (a.empty() && b.empty()) return 1.0;
    if (a.empty() || b.empty()) return 0.0;
    const std::size_t window = std::max(a.size(), b.size()) / 2 == 0 ? 0 : std::max(a.size(), b.size()) / 2 - 1;
    // On the stack for the short words that suggestions compare: a rejected
    // line is offered a suggestion without a heap allocation per candidate.
    std::array<char, 2 * max_compared_length> small{};
    std::vector<char> large;
    char* a_matched = small.data();
    if (a.size() + b.size() > small.size()) {
        large.assign(a.size() + b.size(), 0);
        a_matched = large.data();
    }
    char* b_matched = a_matched + a.size();
    std::size_t matches = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::size_t from = i > window ? i - window : 0;
        const std::size_t to = std::min(i + window + 1, b.size());
        for (std::size_t j = from; j < to; ++j) {
            if (b_matched[j] || a[i] != b[j]) continue;
            a_matched[i] = b_matched[j] = true;
            ++matches;
            break;
        }
    }
    if (matches == 0) return 0.0;
    std::size_t half_transpositions = 0;
    std::size_t j = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a_matched[i]) continue;
        while (!b_matched[j]) ++j;
        if (a[i] != b[j]) ++half_transpositions;
        ++j;
    }
    const double m = static_cast<double>(matches);
    const double t = static_cast<double>(half_transpositions) / 2.0;
    return (m / static_cast<double>(a.size()) + m / static_cast<double>(b.size()) + (m - t) / m) / 3.0;
}

namespace {

// The bytes a word holds, as a set folded into one word: a byte counts as
// held where any byte of the word matches it in its low six bits. Never too
// few, so the bound below stays a bound, and one shift tells.
struct ByteSet {
    std::uint64_t bits = 0;

    explicit ByteSet(std::string_view word) {
        for (const char c : word) bits |= std::uint64_t{1} << (static_cast<unsigned char>(c) % 64);
    }
    bool may_have(char c) const { return (bits >> (static_cast<unsigned char>(c) % 64) & 1U) != 0; }
};

// No more than the similarity of `a` and `b`: every matched letter of `b` is
// one that `a` holds, and none is transposed. An unknown subcommand is
// compared with every name, and most names share too few letters with it to
// be worth the whole comparison.
double jaro_bound(const ByteSet& in_a, std::string_view a, std::string_view b) {
    std::size_t common = 0;
    for (const char c : b) common += in_a.may_have(c) ? 1 : 0;
    const double m = static_cast<double>(std::min(common, a.size()));
    if (m == 0) return 0.0;
    return (m / static_cast<double>(a.size()) + m / static_cast<double>(b.size()) + m / m) / 3.0;
}

}  // namespace

std::optional<std::string_view> closest_match(std::string_view word, std::span<const std::string_view> candidates) {
    if (word.size() > max_compared_length) return std::nullopt;
    std::optional<std::string_view> best;
    double best_score = min_similarity;
    const ByteSet in_word(word);
    for (std::string_view candidate : candidates) {
        if (!word.empty() && !candidate.empty() && jaro_bound(in_word, word, candidate) <= best_score) continue;
        const double score = jaro_similarity(word, candidate);
        if (score > best_score) {
            best_score = score;
            best = candidate;
        }
    }
    return best;
}

}  // namespace argot
