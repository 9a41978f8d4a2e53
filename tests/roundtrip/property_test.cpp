// Both directions of the round trip: every line that parses gives a record
// whose canonical line parses to it again, and random records with hostile
// texts come back unchanged unless no line could give them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "argot/records/description.hpp"
#include "argot/text/path.hpp"
#include "case_vectors.hpp"
#include "cli/command_line.hpp"
#include "cli/debug_line.hpp"
#include "cli/grammar.hpp"
#include "cli/parse_cli.hpp"
#include "round_trip.hpp"

namespace rook::cli {
namespace {

using Line = std::vector<std::string_view>;

// Quoting each word keeps empty words and words with spaces apart in the trace.
std::string joined(const Line& line) {
    std::string out;
    for (auto word : line) out += (out.empty() ? "" : " ") + argot::quote_debug(word);
    return out;
}

TEST(RoundTrip, EveryLineThatParsesComesBack) {
    // The suite's lines, but for the one it expects to be rejected.
    std::vector<Line> lines = rook::support::case_vectors;
    // The loop below requires each line to parse, so this one has to go first.
    std::erase(lines, Line{"rook", "foobar"});
    lines.insert(lines.end(),
                 {
                     // lines where order, separators and joined values matter
                     {"rook", "live", "amend-signoff", "brindle", "note", "--period", "5"},
                     {"rook", "new-alarm", "s", "600", "done", "--message-file", "text"},
                     {"rook", "new-alarm", "s", "600", "--message-file", "text", "done"},
                     {"rook", "new-alarm", "--message-file=", "s", "600"},
                     {"rook", "new-alarm", "s", "600", "--", "-x", "--message-file=f"},
                     {"rook", "new-alarm", "s", "--message-file", "-", "600", "-"},
                     {"rook", "send", "--", "-x"},
                     {"rook", "send", "--reply-to=", "t", "--deferred", "--", "--"},
                     {"rook", "send", "help", "live"},
                     {"rook", "poll", "myid", "--timeout=0"},
                     {"rook", "poll", "--timeout", "18446744073709551615", "--pulse-interval=0", "id", "--once"},
                     {"rook", "setup", "id", "--"},
                     {"rook", "stop", "--"},
                     {"rook", "stop", "--all", "--", "-"},
                     {"rook", "list", "--offline", "--here"},
                     {"rook", "_psyche-wrapper", "s", "0", "4294967295", ""},
                     {"rook", "_echo-commune", "u", "--force", "s", "--forward-to-self", "p"},
                     {"rook", "_spine-wrapper", "--", "-s", "-t"},
                     {"rook", "live", "signoff", "myid", "has_psyche", "-m", "done"},
                     {"rook", "live", "signoff", "myid", "-m=-x"},
                     {"rook", "live", "signoff", "-m-x", "myid"},
                     {"rook", "live", "signoff", "--message=a=b", "myid", "--", "-m"},
                     {"rook", "live", "context-save", "s", "--", "--"},
                     {"rook", "live", "commune", "help"},
                     {"rook", "live", "fork", "a", "b", "--period", "0"},
                     {"rook", "live", "pick-spec", "--resolve="},
                     {"rook", "version-remind", "\xc3\xa9t\xc3\xa9"},
                 });
    for (const Line& line : lines) {
        SCOPED_TRACE(joined(line));
        const auto parsed = parse_cli(std::span<const std::string_view>(line));
        // ASSERT and not EXPECT, because value() is read next and there is none after an error. A
        // line that parses but does not come back lets the remaining lines run.
        ASSERT_TRUE(parsed) << parsed.error().debug();
        EXPECT_EQ(round_trip_problem(parsed.value()), std::nullopt);
    }
}

// Random records, built by walking each record's description, with texts
// drawn from words the parser treats specially. Deterministic: fixed seed,
// and no standard distribution, whose output may differ between libraries.
class RecordGenerator {
   public:
    explicit RecordGenerator(std::uint64_t seed) : random_(seed) {}

    // About one record in fifty has no command at all.
    Cli cli() {
        Cli out;
        if (below(50) != 0) out.command = group<Commands>();
        return out;
    }

   private:
    // The bound must not be zero. The remainder favours low values slightly, which does not matter
    // for bounds this small.
    std::uint64_t below(std::uint64_t bound) { return random_() % bound; }
    bool coin() { return below(2) == 0; }

    std::string piece() {
        // Options, separators, command names and numbers, many of which mean something else when
        // they stand where a text is expected. The last is one more than the largest
        // std::uint64_t.
        static constexpr std::string_view pool[] = {"",           "-",
                                                    "--",         "---",
                                                    "-x",         "--x",
                                                    "-m",         "--help",
                                                    "-h",         "-V",
                                                    "--version",  "help",
                                                    "send",       "live",
                                                    "deliver",    "ask",
                                                    "start",      "=",
                                                    "a=b",        "--all",
                                                    "--period=5", "--message-file",
                                                    "-1",         "0",
                                                    " ",          "a b",
                                                    "\"",         "'",
                                                    "\\",         "\t\n",
                                                    "\xc3\xa9",   "\xe6\x97\xa5",
                                                    "plain",      "18446744073709551616"};
        std::string word(pool[below(std::size(pool))]);
        // The null is added as a string of length one, since the literal "\0" would count as empty
        // and add nothing.
        if (below(25) == 0) word += std::string(1, '\0');
        return word;
    }

    // Now and then a byte that breaks UTF-8, so some records cannot be written.
    std::string text() {
        std::string word;
        // One to three pieces are joined without a space, which forms words the pool does not
        // hold: --message-file, = and 0 give --message-file=0.
        for (auto n = 1 + below(3); n > 0; --n) word += piece();
        // The pieces are valid UTF-8, and one more byte from 0x80 to 0xFF breaks that wherever it
        // lands: a lead byte would lack its continuation, and a continuation byte would have no
        // lead. The + 1 allows the end of the word, and makes the bound nonzero for an empty one.
        if (below(40) == 0) word.insert(below(word.size() + 1), 1, static_cast<char>(0x80 + below(0x80)));
        return word;
    }

    // Half of the draws are the two ends of the range, which a purely random 64-bit number would
    // almost never hit.
    std::uint64_t number() {
        switch (below(4)) {
            case 0: return 0;
            case 1: return std::numeric_limits<std::uint64_t>::max();
            case 2: return below(1000);
            default: return random_();
        }
    }

    void fill(std::string& out) { out = text(); }
    void fill(bool& out) { out = coin(); }
    void fill(std::uint64_t& out) { out = number(); }
    // The cast keeps the low 32 bits, so the largest 64-bit value becomes 4294967295, the largest
    // one here too.
    void fill(std::uint32_t& out) { out = static_cast<std::uint32_t>(number()); }
    void fill(std::filesystem::path& out) { out = argot::path_from_utf8(text()); }
    // From none to four words, so the empty list comes up as well.
    void fill(std::vector<std::string>& out) {
        out.resize(below(5));
        for (auto& word : out) fill(word);
    }
    template <class T>
    void fill(std::optional<T>& out) {
        // On the other side of the coin the field stays as it was, which is empty because record()
        // starts from a fresh value. emplace() returns the new value, and the overload for its
        // type fills it in place.
        if (coin()) fill(out.emplace());
    }
    // A field that is itself a group of commands leads back into group(), which is how nested
    // commands get their records.
    void fill(Commands& out) { out = group<Commands>(); }
    void fill(LiveCommands& out) { out = group<LiveCommands>(); }

    template <class Record>
    Record record() {
        Record out{};
        // Each field arrives as an object whose type carries the member pointer, and the type of
        // the member selects the overload of fill. The overloads take references, so a field of a
        // type without one stops the build instead of silently keeping its default.
        argot::records::for_each_field<Record>([&](auto field) { fill(out.*decltype(field)::value.member); });
        return out;
    }

    template <class Group>
    Group group() {
        // The null pointer is never followed. Its type alone lets pick() deduce the alternatives
        // of the variant.
        return pick<Group>(static_cast<typename Group::Variant*>(nullptr));
    }

    template <class Group, class... Alternatives>
    Group pick(std::variant<Alternatives...>* /*tag*/) {
        const auto chosen = below(sizeof...(Alternatives));
        std::optional<Group> out;
        std::size_t index = 0;
        // The fold tries the alternatives in order and stops at the first true. With chosen at 2,
        // the comparisons with 0 and 1 fail, the third builds its record, and no later alternative
        // is built or draws numbers.
        static_cast<void>(((index++ == chosen && (out.emplace(Group{record<Alternatives>()}), true)) || ...));
        // chosen is below the number of alternatives, so one of them has filled out by now.
        return std::move(*out);
    }

    // All draws come from this one engine, so adding or moving a draw changes the records that
    // follow.
    std::mt19937_64 random_;
};

TEST(RoundTrip, RandomRecordsComeBackUnlessNoLineGivesThem) {
    RecordGenerator generate(0x726f6f6b);
    constexpr int iterations = 5000;
    int written = 0;
    for (int i = 0; i < iterations; ++i) {
        const Cli record = generate.cli();
        // The verdict of unrepresentable() and the actual round trip are obtained separately and
        // must agree for each record.
        const auto reason = unrepresentable(record);
        const auto problem = round_trip_problem(record);
        if (reason) {
            // Guards against a reason given too freely, which would excuse records that do come
            // back.
            EXPECT_TRUE(problem.has_value()) << "reported as impossible but came back: " << *reason;
        } else {
            ++written;
            EXPECT_EQ(problem, std::nullopt);
        }
        // Stops at the first bad record instead of reporting up to 5000 of them.
        if (HasFailure()) return;
    }
    // The sweep says little if most records were impossible.
    EXPECT_GT(written, iterations * 3 / 4);
}

}  // namespace
}  // namespace rook::cli
