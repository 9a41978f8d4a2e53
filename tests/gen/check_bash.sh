#!/usr/bin/env bash
# Completes rook command lines with the generated bash script, as a person
# pressing <Tab> twice would, and compares the candidates.
# Usage: check_bash.sh SCRIPT
set -u
here=$(dirname "$0")
# shellcheck source=complete_bash.sh
source "$here/complete_bash.sh"
# shellcheck disable=SC1090 # the script under test
source "$1"
# shellcheck source=tally.sh
source "$here/tally.sh"
# shellcheck source=long_lines.sh
source "$here/long_lines.sh"
# shellcheck source=control_lines.sh
source "$here/control_lines.sh"
scratch=$(mktemp)
trap 'rm -f "$scratch"' EXIT

# The candidates, sorted and joined by blanks; <files> is file completion.
expect() {  # line, candidates
    local got
    got=$(complete_line "$1" | tr '\n' ' ')
    got=${got% }
    report "$([[ $got == "$2" ]] && echo 1 || echo 0)" "$1" "$2" "$got"
}

root_visible='cleanup-session doctor gsd-setup list list-working live new-alarm plugin-session-start poll reboot ring send session-resume setup stop version-remind whoami'
live_visible='amend-signoff boot-spine clear-psyche commune context-save fork list list-psyches pick-spec psyche-download pulse-wait revive signoff start stop'

# subcommands at each level
expect 'rook li' 'list list-working live'
expect 'rook live re' 'revive'
expect 'rook ' "$(tr ' ' '\n' <<<"$root_visible help" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
expect 'rook live ' "$(tr ' ' '\n' <<<"$live_visible help" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
expect 'rook h' 'help'
expect 'rook _' ''
expect 'rook de' ''
expect 'rook a' ''

# help takes a command path; it is not offered to itself
expect 'rook help li' 'list list-working live'
expect 'rook help ' "$root_visible"
expect 'rook help live re' 'revive'
expect 'rook live help s' 'signoff start stop'
expect 'rook help live start ' ''
expect 'rook help ho' ''

# options of the command being completed
expect 'rook poll x --ti' '--timeout'
expect 'rook -' '--help --version -V -h'
expect 'rook live -' '--help -h'
expect 'rook live signoff id -' '--help --message -h -m'
expect 'rook doctor ' '--fix --help -h'
# a hidden name or alias leads to its command, whose options complete
expect 'rook deliver t f --' '--deferred --help --reply-to'

# the word after an option that takes a value is that value
expect 'rook poll --timeout ' ''
expect 'rook poll --timeout=' ''
expect 'rook live signoff -m ' ''
expect 'rook live fork a b --period -' ''
expect 'rook new-alarm s t --message-file ' '<files>'
expect 'rook new-alarm s t --message-file=' '<files>'
expect 'rook new-alarm s t --message-file=no' '<files>'
# a value joined to its short option leaves the next word to the positionals,
# and the option, which cannot repeat, is not offered again
expect 'rook live signoff -mx -' '--help -h'

# after --, and inside a list that takes every later word, no options
expect 'rook live stop -- -' ''
expect 'rook live context-save id first -' ''
expect 'rook live amend-signoff id note --' ''

# nothing hidden, whatever was typed at the root
hidden='hook-check hook-idle hook-prompt hook-subagent-start hook-subagent-stop _psyche-wrapper _spine-wrapper
_touch-wrapper _echo-commune signoff stash reply deliver ask'
for line in 'rook ' 'rook h' 'rook _' 'rook de' 'rook a' 'rook s' 'rook r' 'rook help ' 'rook help h' 'rook help _'; do
    got=$(complete_line "$line")
    leaked=$(grep -xF -f <(tr ' ' '\n' <<<"$hidden" | sed '/^$/d') <<<"$got" | tr '\n' ' ')
    report "$([[ -z $leaked ]] && echo 1 || echo 0)" "$line" "nothing hidden" "$leaked"
done

# long lines: the right candidates, and a Tab in milliseconds
for ((k = 0; k < ${#long_lines[@]}; k += 3)); do
    complete_line "${long_lines[k + 1]}" >"$scratch"
    got=$(tr '\n' ' ' <"$scratch")
    got=${got% }
    report "$([[ $got == "${long_lines[k + 2]}" ]] && echo 1 || echo 0)" "${long_lines[k]}" "${long_lines[k + 2]}" "$got"
    report "$((completion_ms < tab_budget_ms))" "${long_lines[k]}: one Tab" "under $tab_budget_ms ms" "$completion_ms ms"
done

# words from the line never come back, controls and all
for ((k = 0; k < ${#control_lines[@]}; k += 2)); do
    got=$(complete_line "${control_lines[k]}" | tr '\n' ' ')
    got=${got% }
    report "$([[ $got == "${control_lines[k + 1]}" ]] && is_clean "$got" && echo 1 || echo 0)" \
        "${control_lines[k]}" "${control_lines[k + 1]}" "$got"
done

finish
