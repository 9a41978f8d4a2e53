#!/usr/bin/env bash
# The scripts and the page of a tree with awkward names and texts (quotes,
# brackets, colons, backslashes, $(...), a leading dot) and three levels:
# each shell must parse its script, bash and fish must complete it, and
# groff must render the page without warnings and print the texts as given.
# Usage: check_fixture.sh GEN_FIXTURE
set -u
generator=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for kind in bash zsh fish man; do "$generator" "$kind" >"$scratch/tool.$kind"; done

source "$(dirname "$0")/tally.sh"

check "bash -n" bash -n "$scratch/tool.bash"
source "$(dirname "$0")/complete_bash.sh"
source "$scratch/tool.bash"
expect_bash() {  # line, candidates
    local got
    got=$(complete_line "$1" | tr '\n' ' ')
    got=${got% }
    report "$([[ $got == "$2" ]] && echo 1 || echo 0)" "bash: $1" "$2" "$got"
}
expect_bash 'tool ' "group help it\\'s run"
expect_bash 'tool s' ''
expect_bash 'tool go ' '<files>'
expect_bash 'tool run --out ' '<files>'
expect_bash 'tool run -n ' '<files>'
expect_bash 'tool run -n x -' '--dry-run --help --out -h -n'
expect_bash 'tool help group ' 'inner'
expect_bash 'tool help group inner ' 'leaf'
expect_bash 'tool group inner leaf a -' ''

if command -v zsh >/dev/null; then
    check "zsh -n" zsh -n "$scratch/tool.zsh"
else
    echo "zsh is not installed: its check skipped"
fi

if command -v fish >/dev/null; then
    check "fish -n" fish --no-config -n "$scratch/tool.fish"
    expect_fish() {  # line, candidates
        local got
        got=$(LINE=$1 fish --no-config -c 'source $argv[1]; complete -C "$LINE"' "$scratch/tool.fish" | cut -f1 |
            LC_ALL=C sort | tr '\n' ' ')
        got=${got% }
        report "$([[ $got == "$2" ]] && echo 1 || echo 0)" "fish: $1" "$2" "$got"
    }
    expect_fish 'tool i' "it's"
    expect_fish 'tool help group inner l' 'leaf'
    expect_fish 'tool run --d' '--dry-run'
else
    echo "fish is not installed: its checks skipped"
fi

if command -v groff >/dev/null; then
    warnings=$(groff -man -Tutf8 -ww -z "$scratch/tool.man" 2>&1)
    report "$([[ -z $warnings ]] && echo 1 || echo 0)" "groff without warnings" "" "$warnings"
    text=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -P-c "$scratch/tool.man" 2>/dev/null | sed 's/.\x08//g')
    # Lines of a text are filled into one paragraph, as roff does.
    for line in ".starts with a dot 'quoted line back\\slash" "It's \`safe\` — \"really\" \$(touch pwned)" \
        'tool group inner leaf [WORDS]...' 'GROUP INNER COMMANDS'; do
        report "$(grep -qxF -- "$line" <(sed 's/^ *//' <<<"$text") && echo 1 || echo 0)" "man: a line reads $line" \
            "$line" "(missing)"
    done
    report "$(! grep -qE 'secret|\bgo\b' <<<"$text" && echo 1 || echo 0)" "man: nothing hidden" "" \
        "$(grep -E 'secret|\bgo\b' <<<"$text")"
else
    echo "groff is not installed: its checks skipped"
fi

finish
