# shellcheck shell=bash
# Sourced by the shells' checks: command lines of a thousand words, or with
# one word of twenty thousand letters, and the candidates each must give.
# The scripts walk the line once and a word costs its length, so a Tab on
# any of them takes milliseconds; the checks allow far more (tab_budget_ms),
# so that only a walk gone quadratic, or once per candidate, fails them.

tab_budget_ms=2000

# Milliseconds on a clock that only goes forward within a check.
now_ms() {
    local micros=${EPOCHREALTIME/[.,]/}
    echo $((micros / 1000))
}

repeat_words() {  # count, word
    local out="" i
    for ((i = 0; i < $1; i++)); do out+="$2 "; done
    printf '%s' "$out"
}

numbered_words=$(for ((i = 0; i < 1000; i++)); do printf 'w%d ' "$i"; done)
letters=$(printf '%20000s' '' | tr ' ' x)

# name, line, candidates (sorted, joined by blanks)
long_lines=(
    'a list that takes every word, 1000 words' "rook new-alarm s t $numbered_words" ''
    'after 1000 flags' "rook list $(repeat_words 1000 --here) --of" '--offline'
    'after 500 options with values' "rook poll $(repeat_words 500 '--timeout 1') --on" '--once'
    'after 1000 positionals' "rook live signoff $numbered_words-" '--help --message -h -m'
    'after 1000 short options' "rook live signoff $(repeat_words 1000 -xx)-" '--help --message -h -m'
    'after one word of 20000 short options' "rook live signoff -$letters -" '--help --message -h -m'
    'a value after 20000 short options' "rook live signoff -${letters}m " ''
    'help after 1000 words' "rook help live $numbered_words" ''
)
