#!/usr/bin/env bash
# Completes rook command lines in fish with the generated script. Fish also
# matches inside words, so for short words the checks are about what must
# not appear rather than the exact set.
# Usage: check_fish.sh SCRIPT   (exits 77, skipped, without fish)
set -u
script=$(realpath "$1")
if ! command -v fish >/dev/null; then
    echo "fish is not installed: skipped"
    exit 77
fi
fish --no-config -n "$script" || {
    echo "FAIL: fish -n"
    echo "0 passed, 1 failed"
    exit 1
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/notes.txt"

here=$(dirname "$0")
# shellcheck source=tally.sh
source "$here/tally.sh"
# shellcheck source=long_lines.sh
source "$here/long_lines.sh"
# shellcheck source=control_lines.sh
source "$here/control_lines.sh"
# shellcheck disable=SC2016 # fish expands $argv and $LINE
candidates() {
    (cd "$scratch" && LINE=$1 fish --no-config -c 'source $argv[1]; complete -C "$LINE"' "$script") |
        cut -f1 | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'
}
expect() {  # line, candidates
    local got
    got=$(candidates "$1")
    report "$([[ $got == "$2" ]] && echo 1 || echo 0)" "$1" "$2" "$got"
}

expect 'rook li' 'list list-working live'
expect 'rook live re' 'revive'
expect 'rook poll x --ti' '--timeout'
expect 'rook help li' 'list list-working live'
expect 'rook help live re' 'revive'
expect 'rook deliver t f --' '--deferred --help --reply-to'
expect 'rook live -' '--help -h'
expect 'rook poll --timeout ' ''
expect 'rook live signoff -m ' ''
expect 'rook live context-save id first -' ''
expect 'rook new-alarm s t --message-file ' 'notes.txt'
expect 'rook new-alarm s t --message-file=' '--message-file=notes.txt'

hidden='hook-check hook-idle hook-prompt hook-subagent-start hook-subagent-stop _psyche-wrapper _spine-wrapper
_touch-wrapper _echo-commune signoff stash reply deliver ask'
for line in 'rook ' 'rook h' 'rook _' 'rook de' 'rook a' 'rook s' 'rook help ' 'rook help h'; do
    got=$(candidates "$line" | tr ' ' '\n')
    leaked=$(grep -xF -f <(tr ' ' '\n' <<<"$hidden" | sed '/^$/d') <<<"$got" | tr '\n' ' ')
    report "$([[ -z $leaked ]] && echo 1 || echo 0)" "$line" "nothing hidden" "$leaked"
done

# long lines: the right candidates, and a Tab in milliseconds (here with
# fish's start-up on top)
for ((k = 0; k < ${#long_lines[@]}; k += 3)); do
    start=$(now_ms)
    got=$(candidates "${long_lines[k + 1]}")
    took=$(($(now_ms) - start))
    report "$([[ $got == "${long_lines[k + 2]}" ]] && echo 1 || echo 0)" "${long_lines[k]}" "${long_lines[k + 2]}" "$got"
    report "$((took < tab_budget_ms))" "${long_lines[k]}: one Tab" "under $tab_budget_ms ms" "$took ms"
done

# words from the line never come back, controls and all. (Fish splits such
# lines its own way, at the ';' of an escape sequence for one, so only the
# candidates' cleanness is checked.) The word of a path goes to fish's own
# file completion, which runs nothing in it.
for ((k = 0; k < ${#control_lines[@]}; k += 2)); do
    got=$(candidates "${control_lines[k]}")
    report "$(is_clean "$got" && echo 1 || echo 0)" "${control_lines[k]}" "no control characters" "$got"
done
expect $'rook new-alarm s t --message-file \e[1m' ''
canary=$scratch/ran
for word in "(touch $canary)" "--message-file=(touch $canary)" "\$(touch $canary)" "\"\$(touch $canary)"; do
    candidates "rook new-alarm s t --message-file $word" >/dev/null
    report "$([[ ! -e $canary ]] && echo 1 || echo 0)" "nothing runs: $word" "no $canary" "it ran"
done

finish
