#!/usr/bin/env bash
# Renders the generated man page as man would and fails on any groff
# warning, then checks what a reader sees.
# Usage: check_man.sh PAGE   (exits 77, skipped, without groff)
set -u
page=$1
if ! command -v groff >/dev/null; then
    echo "groff is not installed: skipped"
    exit 77
fi
source "$(dirname "$0")/tally.sh"

warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
check "groff renders without warnings" test -z "$warnings"
[[ -n $warnings ]] && echo "$warnings" | head -n 20
# Plain text: no overstriking for bold and italics.
text=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -P-c "$page" 2>/dev/null | sed 's/.\x08//g')
has() { grep -qE -- "$1" <<<"$text"; }
lacks() { ! grep -qE -- "$1" <<<"$text"; }
# For running text, which may wrap anywhere.
flat=$(tr -s ' \n' '  ' <<<"$text")
says() { grep -qF -- "$1" <<<"$flat"; }

check "NAME says what rook is" has '^ +rook - Carrier rook messaging for Claude Code$'
for section in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS 'LIVE COMMANDS' 'EXIT STATUS' EXAMPLES VERSION; do
    check "section $section" has "^$section\$"
done
check "version" has '^ +1\.10\.10$'
check "root options" has '^ +-V, --version$'
for command in 'setup <ID> \[MODE\]' 'list-working' 'new-alarm \[OPTIONS\] <SELF_ID> <TIME_SPEC> \[MESSAGE\]\.\.\.' \
    'help \[COMMAND\]\.\.\.' 'live <COMMAND>' 'live revive' 'live signoff' 'live help'; do
    check "command rook $command" has "^ +rook $command"
done
check "an option with its value" has '^ +-m, --message <MESSAGE>$'
for hidden in hook-check _psyche-wrapper deliver ask signoff stash reply _echo-commune; do
    check "no entry for hidden rook $hidden" lacks "^ +rook $hidden( |\$)"
done
# Texts keep their characters: backticks, straight quotes, em dashes, <...>.
check "backticks" says '(e.g. `1.10.9`). MUST match the `old` value'
check "em dash" says 'New agent ID — must not already have an rookery perch'
check "apostrophe" says "live agent's psyche"
check "angle brackets" says 'one <EVENT> line per delivery'
check "double quotes" says 'output kind is "resolve" instead'
check "exit status of a usage error" has '^ +2 +The command line was not understood'
check "an example" has '^ +rook poll myid --session-id abc-123-uuid$'
check "hyphens stay ASCII, unbroken" has '^ +rook plugin-session-start$'

finish
