#!/usr/bin/env bash
# The scripts and the page of a tree with awkward names and texts (quotes,
# brackets, colons, backslashes, $(...), a leading dot) and three levels:
# each shell must parse its script, bash and fish must complete it, and
# groff must render the page without warnings and print the texts as given.
# Usage: check_fixture.sh GEN_FIXTURE
set -u
generator=$1
here=$(cd "$(dirname "$0")" && pwd)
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
expect_bash 'tool ' "draw group help it\\'s keep paint pick run"
expect_bash 'tool dr' 'draw'
expect_bash 'tool -' '--help --verbose --version -V -h -v'
# a global is offered, and skipped as a flag, at every level below its command
expect_bash 'tool group inner leaf -' '--help --verbose -h -v'
expect_bash 'tool group -v inner -vv leaf --verbose ' ''
expect_bash 'tool paint -vl ' 'high low lower'
expect_bash 'tool draw -v --level ' 'high low lower'
expect_bash 'tool s' ''
expect_bash 'tool go ' '<files>'
expect_bash 'tool run --out ' '<files>'
expect_bash 'tool run -n ' '<files>'
expect_bash 'tool run -n x -' '--cache --help --no-cache --out --verbose -h -v'
expect_bash 'tool help group ' 'inner'
expect_bash 'tool help group inner ' 'leaf'
expect_bash 'tool group inner leaf a -' ''
# a choice offers its words: as an option's value however given, as the
# positional it fills, and for every word of a list
expect_bash 'tool paint --level ' 'high low lower'
expect_bash 'tool paint --level=lo' 'low lower'
expect_bash 'tool paint -l ' 'high low lower'
expect_bash 'tool paint -l lo' 'low lower'
expect_bash 'tool paint ' "it\\'s round square"
expect_bash 'tool paint --level high s' 'square'
expect_bash 'tool paint round ' 'high low lower'
expect_bash 'tool paint round low h' 'high'
expect_bash 'tool paint --level=' 'high low lower'

if command -v zsh >/dev/null; then
    check "zsh -n" zsh -n "$scratch/tool.zsh"
    # a choice's words, in a real interactive zsh, as the words they stand for
    zsh_lines=('tool paint --level ' 'high low lower' 'tool paint --level=lo' 'low lower' 'tool paint -l ' 'high low lower'
        'tool paint ' "it's round square" 'tool paint round low l' 'low lower'
        'tool dr' 'draw' 'tool group inner leaf --v' '--verbose' 'tool paint -v -l ' 'high low lower')
    zsh_inputs=()
    for ((k = 0; k < ${#zsh_lines[@]}; k += 2)); do zsh_inputs+=("${zsh_lines[k]}"); done
    zsh_got=$(cd "$scratch" && zsh "$here/complete_zsh.zsh" tool.zsh "${zsh_inputs[@]}")
    zsh_status=$?
    if ((zsh_status != 77)); then
        report "$((zsh_status == 0))" "zsh: completes" "exit 0" "exit $zsh_status"
        mapfile -t zsh_got <<<"$zsh_got"
        for ((k = 0; k < ${#zsh_lines[@]}; k += 2)); do
            got=${zsh_got[k / 2]#*$'\t'}
            got=${got//$'\t'/ }
            report "$([[ $got == "${zsh_lines[k + 1]}" ]] && echo 1 || echo 0)" "zsh: ${zsh_lines[k]}" \
                "${zsh_lines[k + 1]}" "$got"
        done
    else
        echo "zsh has no zpty: its completion checks skipped"
    fi
else
    echo "zsh is not installed: its check skipped"
fi

if command -v fish >/dev/null; then
    check "fish -n" fish --no-config -n "$scratch/tool.fish"
    expect_fish() {  # line, candidates
        local got
        got=$(cd "$scratch" && LINE=$1 fish --no-config -c 'source $argv[1]; complete -C "$LINE"' "tool.fish" | cut -f1 |
            LC_ALL=C sort | tr '\n' ' ')
        got=${got% }
        report "$([[ $got == "$2" ]] && echo 1 || echo 0)" "fish: $1" "$2" "$got"
    }
    expect_fish 'tool i' "it's"
    expect_fish 'tool dr' 'draw'
    expect_fish 'tool group inner leaf --v' '--verbose'
    expect_fish 'tool paint -vl ' 'high low lower'
    expect_fish 'tool help group inner l' 'leaf'
    expect_fish 'tool run --d' '--dry-run'
    expect_fish 'tool paint --level ' 'high low lower'
    expect_fish 'tool paint --level=lo' '--level=low --level=lower'
    expect_fish 'tool paint -l h' 'high'
    expect_fish 'tool paint ' "it's round square"
    expect_fish 'tool paint --level high round lo' 'low lower'
else
    echo "fish is not installed: its checks skipped"
fi

if command -v groff >/dev/null; then
    warnings=$(groff -man -Tutf8 -ww -z "$scratch/tool.man" 2>&1)
    report "$([[ -z $warnings ]] && echo 1 || echo 0)" "groff without warnings" "" "$warnings"
    text=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -P-c "$scratch/tool.man" 2>/dev/null | sed 's/.\x08//g')
    # Lines of a text are filled into one paragraph, as roff does.
    for line in ".starts with a dot 'quoted line back\\slash" "It's \`safe\` — \"really\" \$(touch pwned)" \
        'tool group inner leaf [WORDS]...' 'GROUP INNER COMMANDS' 'Choices for options and positionals [aliases: draw]' \
        'Say more. Accepted after any of its subcommands, too.'; do
        report "$(grep -qxF -- "$line" <(sed 's/^ *//' <<<"$text") && echo 1 || echo 0)" "man: a line reads $line" \
            "$line" "(missing)"
    done
    report "$(! grep -qE 'secret|\bgo\b' <<<"$text" && echo 1 || echo 0)" "man: nothing hidden" "" \
        "$(grep -E 'secret|\bgo\b' <<<"$text")"
else
    echo "groff is not installed: its checks skipped"
fi

finish
