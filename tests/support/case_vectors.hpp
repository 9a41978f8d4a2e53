// The 43 command lines of the parse-case suite, in its source order: for the
// tests and benchmarks that want to take every road the suite takes.
#pragma once

#include <string_view>
#include <vector>

namespace rook::support {

// These are inputs for the parser, not lines that to_args() would write: an option's value stands
// as a word of its own here ("--period", "600"), where to_args() joins them as --period=600.
// Neighbouring entries often differ by one word, such as "send target" with and without "from", to
// cover an optional argument both given and left out. The views point at string literals and stay
// valid for the whole run, but the vectors are built during static initialization, so another
// global's initializer must not rely on them. Being inline, the table is one object shared by all
// its includers.
inline const std::vector<std::vector<std::string_view>> case_vectors{
    {"rook", "setup", "testid"},
    {"rook", "setup", "testid", "wait"},
    {"rook", "poll", "myid"},
    {"rook", "poll", "myid", "listen", "--setup", "--live", "--psyche"},
    {"rook", "poll", "myid", "--session-id", "abc-123-uuid"},
    {"rook", "send", "target", "from"},
    {"rook", "send", "target"},
    {"rook", "send", "target", "--reply-to", "myid"},
    {"rook", "send", "target", "from", "--deferred"},
    {"rook", "deliver", "target", "from"},
    {"rook", "ring", "target", "from"},
    {"rook", "ring", "target"},
    {"rook", "ask", "target", "from"},
    {"rook", "reply", "sender", "myid"},
    {"rook", "list"},
    {"rook", "doctor"},
    {"rook", "doctor", "--fix"},
    {"rook", "stop", "myid"},
    {"rook", "stop", "--all"},
    {"rook", "cleanup-session"},
    {"rook", "cleanup-session", "sess123"},
    {"rook", "gsd-setup"},
    {"rook", "reboot", "myid"},
    {"rook", "reboot"},
    {"rook", "stash", "myid"},
    {"rook", "stash", "myid", "has_psyche"},
    {"rook", "session-resume"},
    {"rook", "live", "start", "waffle"},
    {"rook", "live", "start", "waffle", "--period", "600"},
    {"rook", "live", "stop", "myid"},
    {"rook", "live", "stop", "--all"},
    {"rook", "live", "list"},
    {"rook", "live", "commune", "selfid"},
    {"rook", "live", "commune"},
    {"rook", "live", "amend-signoff", "brindle", "extra", "work", "done"},
    {"rook", "live", "pulse-wait", "120"},
    {"rook", "live", "list-psyches"},
    {"rook", "live", "context-save", "selfid", "summary", "text"},
    {"rook", "live", "psyche-download", "selfid"},
    {"rook", "live", "clear-psyche", "selfid"},
    {"rook", "live", "revive", "myid"},
    {"rook", "live", "revive", "myid", "--period", "300"},
    {"rook", "foobar"},
};

}  // namespace rook::support
