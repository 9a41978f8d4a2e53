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
    std::uint32_t copies = 1;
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

}  // namespace
