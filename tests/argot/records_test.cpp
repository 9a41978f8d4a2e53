// The record layer for a program that is not rook: a toy `stash` tool with two
// subcommands, described once; its tree, extraction, rendering and command
// lines all come from that description.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "argot/parser.hpp"
#include "argot/records/extract.hpp"
#include "argot/records/path.hpp"
#include "argot/records/render.hpp"
#include "argot/records/to_args.hpp"
#include "argot/records/tree.hpp"
#include "argot/validate.hpp"

namespace stash {

struct Put {
    std::string name;
    std::optional<std::uint64_t> size;
    std::uint32_t copies = 0;
    bool force = false;
    std::optional<std::filesystem::path> from;
    bool operator==(const Put&) const = default;
};
struct Drop {
    std::vector<std::string> names;
    bool operator==(const Drop&) const = default;
};
struct Commands {
    using Variant = std::variant<Put, Drop>;
    Variant value;
    bool operator==(const Commands&) const = default;
};
struct Cli {
    Commands command;
    bool operator==(const Cli&) const = default;
};

using namespace argot::records;

constexpr auto describe(For<Put>) {
    return command<Put>(
        "put", "Put", "Put an entry", field(&Put::name, positional("name")), field(&Put::size, option("size", "size")),
        field(&Put::copies, option("copies", "copies").with_default("1")),
        field(&Put::force, flag("force", "force").with_short('f')), field(&Put::from, option("from", "from")));
}
constexpr auto describe(For<Drop>) {
    return command<Drop>("drop", "Drop", "Drop entries", field(&Drop::names, positional("names"))).alias("rm");
}
constexpr auto describe(For<Cli>) {
    return command<Cli>("stash", "Cli", "Keeps things", subcommands(&Cli::command, "command"))
        .with_version("0.1")
        .subcommand_required();
}

}  // namespace stash

// Counted flags, one of them global, and a shown alias.
namespace pack {

struct List {
    std::uint32_t depth = 0;
    bool all = false;
    bool operator==(const List&) const = default;
};
struct Commands {
    using Variant = std::variant<List>;
    Variant value;
    bool operator==(const Commands&) const = default;
};
struct Cli {
    std::uint8_t verbose = 0;
    std::uint64_t loud = 0;
    Commands command;
    bool operator==(const Cli&) const = default;
};

using namespace argot::records;

constexpr auto describe(For<List>) {
    return command<List>("list", "List", "List entries",
                         field(&List::depth, flag("depth", "depth").with_short('d').counted()),
                         field(&List::all, flag("all", "all")))
        .visible_alias("ls");
}
constexpr auto describe(For<Cli>) {
    return command<Cli>("pack", "Cli", "Packs things",
                        field(&Cli::verbose, flag("verbose", "verbose").with_short('v').counted().make_global()),
                        field(&Cli::loud, flag("loud", "loud").counted()), subcommands(&Cli::command, "command"));
}

}  // namespace pack

namespace {

constexpr argot::Command stash_tree = argot::records::CommandOf<stash::Cli>::command;
static_assert(argot::check_tree<stash_tree>());

argot::Result<stash::Cli> parse(std::initializer_list<std::string_view> words) {
    auto matched = argot::parse(stash_tree, std::span<const std::string_view>(words.begin(), words.size()));
    if (!matched) return std::move(matched).error();
    return argot::records::extract_record<stash::Cli>(matched.value());
}

TEST(Records, TheTreeComesFromTheDescription) {
    ASSERT_EQ(stash_tree.subcommands.size(), 2u);
    const argot::Command& put = *stash_tree.subcommands[0];
    EXPECT_EQ(put.name, "put");
    ASSERT_EQ(put.args.size(), 5u);
    EXPECT_TRUE(put.args[0].required);   // a text member
    EXPECT_FALSE(put.args[1].required);  // an optional member
    EXPECT_FALSE(put.args[2].required);  // a member with a default
    EXPECT_EQ(put.args[3].action, argot::Action::SetTrue);
    EXPECT_EQ(put.args[4].type, argot::ValueType::Path);
    EXPECT_EQ(put.groups[0].name, "Put");
    EXPECT_EQ(stash_tree.subcommands[1]->args[0].action, argot::Action::Append);
    EXPECT_EQ(stash_tree.subcommands[1]->aliases[0], "rm");
}

TEST(Records, ValuesLandInTheirMembers) {
    const auto put = parse({"stash", "put", "box", "--size", "18446744073709551615", "-f", "--from", "a/b"});
    ASSERT_TRUE(put.ok()) << put.error().debug();
    const auto& record = std::get<stash::Put>(put.value().command.value);
    EXPECT_EQ(record.name, "box");
    EXPECT_EQ(record.size, 18446744073709551615u);
    EXPECT_EQ(record.copies, 1u);
    EXPECT_TRUE(record.force);
    EXPECT_EQ(record.from, std::filesystem::path("a/b"));

    const auto drop = parse({"stash", "rm", "x", "y"});
    ASSERT_TRUE(drop.ok()) << drop.error().debug();
    EXPECT_EQ(std::get<stash::Drop>(drop.value().command.value).names, (std::vector<std::string>{"x", "y"}));
}

TEST(Records, RenderingAndCommandLinesComeFromTheDescription) {
    const stash::Cli cli{stash::Put{"-box", 3, 2, true, std::nullopt}};
    EXPECT_EQ(argot::records::debug(cli),
              "Cli { command: Put { name: \"-box\", size: Some(3), copies: 2, force: true, from: None } }");
    const argot::records::Words line = argot::records::to_args(cli);
    EXPECT_EQ(line.words,
              (std::vector<std::string>{"stash", "put", "--size=3", "--copies=2", "--force", "--", "-box"}));
    EXPECT_EQ(line.problem, std::nullopt);
    EXPECT_EQ(argot::records::debug(stash::Cli{stash::Drop{}}), "Cli { command: Drop { names: [] } }");
}

TEST(Records, ExtractionErrorsNameWhatIsMissing) {
    argot::Match root(stash_tree);
    const auto none = argot::records::extract_record<stash::Cli>(root);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().kind, argot::ErrorKind::MissingSubcommand);

    argot::Match with_put(stash_tree);
    with_put.set_subcommand("put", argot::Match(*stash_tree.subcommands[0]));
    const auto missing = argot::records::extract_record<stash::Cli>(with_put);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, "the following required argument was not provided: name");

    EXPECT_TRUE(argot::records::is_command_name<stash::Commands>("drop"));
    EXPECT_FALSE(argot::records::is_command_name<stash::Commands>("rm"));
}

constexpr argot::Command pack_tree = argot::records::CommandOf<pack::Cli>::command;
static_assert(argot::check_tree<pack_tree>());

argot::Result<pack::Cli> parse_pack(std::span<const std::string_view> words) {
    auto matched = argot::parse(pack_tree, words);
    if (!matched) return std::move(matched).error();
    return argot::records::extract_record<pack::Cli>(matched.value());
}
argot::Result<pack::Cli> parse_pack(std::initializer_list<std::string_view> words) {
    return parse_pack(std::span<const std::string_view>(words.begin(), words.size()));
}

TEST(Records, CountedFlagsFillTheirMembersAndAGlobalItsOwnRecord) {
    struct Case {
        std::vector<std::string_view> words;
        unsigned verbose;
        std::uint64_t loud;
        std::uint32_t depth;
    };
    const std::vector<Case> cases = {
        {{"pack", "-vv", "list"}, 2, 0, 0},
        {{"pack", "list", "-vv"}, 2, 0, 0},
        {{"pack", "-v", "ls", "-dvd", "--verbose"}, 3, 0, 2},
        {{"pack", "--loud", "--loud", "list", "--depth"}, 0, 2, 1},
        {{"pack", "list"}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto cli = parse_pack(c.words);
        ASSERT_TRUE(cli.ok()) << cli.error().debug();
        EXPECT_EQ(cli.value().verbose, c.verbose);
        EXPECT_EQ(cli.value().loud, c.loud);
        EXPECT_EQ(std::get<pack::List>(cli.value().command.value).depth, c.depth);
    }
    // More than the member holds stays at its largest value.
    const std::string many = "-" + std::string(300, 'v');
    const auto full = parse_pack({"pack", many, "list"});
    ASSERT_TRUE(full.ok()) << full.error().debug();
    EXPECT_EQ(full.value().verbose, 255u);

    const auto outer = parse_pack({"pack", "list", "--loud"});
    ASSERT_FALSE(outer.ok());
    EXPECT_EQ(outer.error().tip, "'--loud' is an option of 'pack'; put it before 'list'");
}

TEST(Records, CountsRenderAsNumbersAndComeBackAsOftenAsCounted) {
    const pack::Cli cli{2, 3, pack::Commands{pack::List{1, true}}};
    EXPECT_EQ(argot::records::debug(cli), "Cli { verbose: 2, loud: 3, command: List { depth: 1, all: true } }");
    const argot::records::Words line = argot::records::to_args(cli);
    EXPECT_EQ(line.words,
              (std::vector<std::string>{"pack", "-vv", "--loud", "--loud", "--loud", "list", "-d", "--all"}));
    EXPECT_EQ(line.problem, std::nullopt);
    const std::vector<std::string_view> words(line.words.begin(), line.words.end());
    const auto back = parse_pack(words);
    ASSERT_TRUE(back.ok()) << back.error().debug();
    EXPECT_EQ(back.value(), cli);

    EXPECT_EQ(argot::records::to_args(pack::Cli{0, 0, {}}).words, (std::vector<std::string>{"pack", "list"}));
    EXPECT_TRUE(argot::records::to_args(pack::Cli{0, std::uint64_t{1} << 40, {}}).problem);
}

TEST(Records, AShownAliasSelectsAndIsListed) {
    EXPECT_EQ(pack_tree.subcommands[0]->visible_aliases.size(), 1u);
    const auto help = parse_pack({"pack", "--help"});
    ASSERT_FALSE(help.ok());
    EXPECT_NE(help.error().message.find(" List entries [aliases: ls]\n"), std::string::npos)
        << help.error().message;
    EXPECT_TRUE(parse_pack({"pack", "ls"}).ok());
}

}  // namespace
