// The typed records of rook's command line. Field names are the argument ids;
// variants stand in the order of the help listing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rook::cli {

using Text = std::string;
using OptText = std::optional<std::string>;
using OptU64 = std::optional<std::uint64_t>;
using OptPath = std::optional<std::filesystem::path>;
using TextList = std::vector<std::string>;

// One chosen command of the live group. Both the debug rendering and to_args visit the variant, so
// each alternative needs its description and its spec in the grammar before those files compile.
struct LiveCommands {
    // clang-format off
    struct Start          { Text id; OptU64 period;                       bool operator==(const Start&) const = default; };
    // The record can hold an id and the flag together. Whether the pair may be given is a matter
    // of the conflicts declared for the arguments, which to_args.cpp checks.
    struct Stop           { OptText id; bool all = false;                 bool operator==(const Stop&) const = default; };
    struct List           { bool all = false; bool offline = false; bool here = false;
                                                                          bool operator==(const List&) const = default; };
    struct Commune        { OptText self_id;                              bool operator==(const Commune&) const = default; };
    // The number has no initialiser: PulseWait{} gives 0, but a plain local variable of this type
    // holds an indeterminate value until it is assigned.
    struct PulseWait      { std::uint64_t seconds;                        bool operator==(const PulseWait&) const = default; };
    // Without members any two of these are equal, so inside the variant the alternative alone
    // decides the comparison.
    struct ListPsyches    {                                               bool operator==(const ListPsyches&) const = default; };
    // Each element is one word of the command line: {"a b"} and {"a", "b"} are different records
    // and are written back as one and two words.
    struct ContextSave    { Text self_id; TextList summary;               bool operator==(const ContextSave&) const = default; };
    struct PsycheDownload { OptText self_id;                              bool operator==(const PsycheDownload&) const = default; };
    struct ClearPsyche    { OptText self_id;                              bool operator==(const ClearPsyche&) const = default; };
    struct Revive         { Text id; OptU64 period;                       bool operator==(const Revive&) const = default; };
    struct BootSpine      { Text id;                                      bool operator==(const BootSpine&) const = default; };
    // An empty text is not an absent one. A message of "" renders as Some("") and is written back
    // as a word, while nullopt renders as None and writes nothing.
    struct Signoff        { Text id; OptText has_psyche; OptText message; bool operator==(const Signoff&) const = default; };
    // The message is a list of words here, where Signoff has a single optional text, so the two
    // cannot be assigned to each other.
    struct AmendSignoff   { Text self_id; TextList message;               bool operator==(const AmendSignoff&) const = default; };
    // An unset period differs from a period of 0: to_args writes no word for the first and a word
    // with 0 for the second.
    struct Fork           { Text src; Text new_id; OptU64 period;         bool operator==(const Fork&) const = default; };
    struct PickSpec       { OptText resolve;                              bool operator==(const PickSpec&) const = default; };
    // clang-format on

    using Variant = std::variant<Start, Stop, List, Commune, PulseWait, ListPsyches, ContextSave, PsycheDownload,
                                 ClearPsyche, Revive, BootSpine, Signoff, AmendSignoff, Fork, PickSpec>;
    // The active alternative is the choice of command. A default-constructed or moved-from group
    // still holds one, so a group has no empty state to test for.
    Variant value;

    // Defined once, in records.cpp: the variant's members are costly to
    // instantiate, and every file that copies or compares a record would.
    LiveCommands();
    LiveCommands(Variant command);  // implicit: a command's record converts to its group
    LiveCommands(const LiveCommands&);
    LiveCommands(LiveCommands&&) noexcept;
    LiveCommands& operator=(const LiveCommands&);
    LiveCommands& operator=(LiveCommands&&) noexcept;
    ~LiveCommands();
    // Two groups are equal when they hold the same alternative and its members are equal.
    bool operator==(const LiveCommands&) const;
};

// The top-level choice. Live is the one alternative that contains a group itself, which is why
// LiveCommands must be complete before this type.
struct Commands {
    // clang-format off
    struct Setup              { Text id; Text mode;                          bool operator==(const Setup&) const = default; };
    // Poll{id, mode} leaves the flags false and the timeout at 500. The timeout is not optional,
    // so to_args writes it even when it equals that default; an unset pulse_interval writes
    // nothing.
    struct Poll               { Text id; Text mode; bool setup = false; bool live = false; bool psyche = false;
                                std::uint64_t timeout = 500; OptText session_id; OptU64 pulse_interval; bool once = false;
                                                                             bool operator==(const Poll&) const = default; };
    struct Send               { Text target; OptText from; OptText reply_to; bool deferred = false;
                                                                             bool operator==(const Send&) const = default; };
    struct Ring               { Text target; OptText from;                   bool operator==(const Ring&) const = default; };
    // The fields agree with those of LiveCommands::List, yet the types are unrelated and neither
    // converts to the other. A change to one is not seen by the other.
    struct List               { bool all = false; bool offline = false; bool here = false;
                                                                             bool operator==(const List&) const = default; };
    struct Whoami             {                                              bool operator==(const Whoami&) const = default; };
    struct Stop               { OptText id; bool all = false;                bool operator==(const Stop&) const = default; };
    struct CleanupSession     { OptText session_id;                          bool operator==(const CleanupSession&) const = default; };
    struct GsdSetup           {                                              bool operator==(const GsdSetup&) const = default; };
    struct Reboot             { OptText id;                                  bool operator==(const Reboot&) const = default; };
    // Unlike LiveCommands::Signoff this one carries no message.
    struct Signoff            { Text id; OptText has_psyche;                 bool operator==(const Signoff&) const = default; };
    struct Stash              { Text id; OptText has_psyche;                 bool operator==(const Stash&) const = default; };
    struct Reply              { Text sender; OptText my_id;                  bool operator==(const Reply&) const = default; };
    struct SessionResume      {                                              bool operator==(const SessionResume&) const = default; };
    struct PluginSessionStart {                                              bool operator==(const PluginSessionStart&) const = default; };
    // The inner group is not optional, so a Live without a command of its own cannot be expressed;
    // Live{} holds an empty LiveCommands::Start.
    struct Live               { LiveCommands command;                        bool operator==(const Live&) const = default; };
    // The path is compared element by element, not as text: records with a//b and a/b are equal
    // although the stored names differ. Nothing in the record stops message_file and message from
    // both being set.
    struct NewAlarm           { Text self_id; Text time_spec; OptPath message_file; TextList message;
                                                                             bool operator==(const NewAlarm&) const = default; };
    struct VersionRemind      { Text old;                                    bool operator==(const VersionRemind&) const = default; };
    struct HookSubagentStart  {                                              bool operator==(const HookSubagentStart&) const = default; };
    struct HookSubagentStop   {                                              bool operator==(const HookSubagentStop&) const = default; };
    struct ListWorking        { OptText self_id;                             bool operator==(const ListWorking&) const = default; };
    // Neither number has an initialiser, so build the record with braces. gen is 32 bits wide
    // where period is 64, and word_of in to_args.cpp has an overload for each width.
    struct PsycheWrapper      { Text self_id; std::uint64_t period; std::uint32_t gen; Text session_name;
                                                                             bool operator==(const PsycheWrapper&) const = default; };
    struct SpineWrapper       { Text spine_id; Text touch_id;                bool operator==(const SpineWrapper&) const = default; };
    // Same members as SpineWrapper, but a different alternative: the variant never finds the two
    // equal, even with equal ids.
    struct TouchWrapper       { Text spine_id; Text touch_id;                bool operator==(const TouchWrapper&) const = default; };
    struct HookCheck          {                                              bool operator==(const HookCheck&) const = default; };
    struct HookIdle           {                                              bool operator==(const HookIdle&) const = default; };
    struct HookPrompt         {                                              bool operator==(const HookPrompt&) const = default; };
    struct Doctor             { bool fix = false;                            bool operator==(const Doctor&) const = default; };
    // The flags stand before the texts, so brace initialisation without member names must begin
    // with the two bools.
    struct EchoCommune        { bool force = false; bool forward_to_self = false; Text session_uuid; Text self_id;
                                Text psyche_id;                              bool operator==(const EchoCommune&) const = default; };
    // clang-format on

    using Variant = std::variant<Setup, Poll, Send, Ring, List, Whoami, Stop, CleanupSession, GsdSetup, Reboot, Signoff,
                                 Stash, Reply, SessionResume, PluginSessionStart, Live, NewAlarm, VersionRemind,
                                 HookSubagentStart, HookSubagentStop, ListWorking, PsycheWrapper, SpineWrapper,
                                 TouchWrapper, HookCheck, HookIdle, HookPrompt, Doctor, EchoCommune>;
    // Code that needs one particular command asks the variant for its type; List, Stop and Signoff
    // must then be qualified with the right group, since both groups declare them.
    Variant value;

    // Defined once, in records.cpp: the variant's members are costly to
    // instantiate, and every file that copies or compares a record would.
    Commands();
    Commands(Variant command);  // implicit: a command's record converts to its group
    Commands(const Commands&);
    Commands(Commands&&) noexcept;
    Commands& operator=(const Commands&);
    Commands& operator=(Commands&&) noexcept;
    ~Commands();
    bool operator==(const Commands&) const;
};

// The root record, one level above the groups. It compares by value all the way down to the chosen
// command's members.
struct Cli {
    // Empty when the root was given no subcommand. to_args then writes the program's name alone,
    // and unrepresentable reports a problem if the root is declared to show its help in that case.
    std::optional<Commands> command;

    bool operator==(const Cli&) const = default;
};

}  // namespace rook::cli
