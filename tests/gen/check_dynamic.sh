#!/usr/bin/env bash
# The completion that the programs answer themselves, tried in a real shell:
# the partial lines of partial_lines.tsv that the static scripts answer too,
# on rook, shelf and the fixture, and lines of shelf's wish list, known only
# when shelf runs; their candidates must be the same in bash, zsh, fish and
# PowerShell. A candidate counts as
# the word the shell reads back from what it puts on the line, so a quoting
# mistake shows as a wrong word, and a word that the shell would run leaves a
# file behind. Shelf's wish list here is the words of hostile_words.txt,
# read by its escapes, and a few more (a word with a line break cannot be a
# line of the list, and the engine's tests cover it).
# Usage: check_dynamic.sh SHELL ROOK ROOK_GEN SHELF GEN_FIXTURE   (exits 77, skipped, without the shell)
set -u
shell=$1 rook=$2 rook_gen=$3 shelf=$4 fixture=$5
here=$(cd "$(dirname "$0")" && pwd)
case $shell in
    bash) runner=(bash "$here/complete_dynamic.bash") ;;
    zsh) runner=(zsh "$here/complete_zsh.zsh") ;;
    fish) runner=(fish --no-config "$here/complete_dynamic.fish") ;;
    powershell)
        pwsh=$(command -v pwsh || echo "$HOME/.dotnet/tools/pwsh")
        runner=("$pwsh" -NoProfile -NonInteractive -File "$here/complete_dynamic.ps1")
        ;;
esac
if ! command -v "${runner[0]}" >/dev/null; then
    echo "${runner[0]} is not installed: skipped (PowerShell: dotnet tool install --global PowerShell)"
    exit 77
fi
# shellcheck source=tally.sh
source "$here/tally.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin" "$scratch/work"
for name in rook shelf tool; do
    target=$rook
    [[ $name == shelf ]] && target=$shelf
    [[ $name == tool ]] && target=$fixture
    ln -s "$target" "$scratch/bin/$name"
    # PowerShell registers the Windows name too.
    ln -s "$target" "$scratch/bin/$name.exe"
done
export PATH="$scratch/bin:$PATH"
export SHELF_WISHLIST="$scratch/wishes.txt"
while IFS= read -r line; do
    [[ $line == '#'* ]] && continue
    printf -v word %b "$line" # the table's escapes are printf's
    [[ $word == *$'\n'* ]] || printf '%s\n' "$word"
done <"$here/hostile_words.txt" >"$SHELF_WISHLIST"
printf '%s\n' 'The Hobbit' '東京 本' '--not-an-option' 'ends with space ' >>"$SHELF_WISHLIST"
# PowerShell runs a script only by its extension.
reg=reg
[[ $shell == powershell ]] && reg=ps1
"$rook_gen" register "$shell" >"$scratch/rook.$reg"
"$shelf" completions "$shell" --dynamic >"$scratch/shelf.$reg"
"$fixture" register "$shell" >"$scratch/tool.$reg"
touch "$scratch/work/notes.txt"
cd "$scratch/work" || exit 1

tab=$'\t'
# The wish list as shelf offers it: every title without a control character,
# and before --, none that begins with a dash (read as options there).
wishes=$(LC_ALL=C grep -v -e '[[:cntrl:]]' -e '^-' "$SHELF_WISHLIST" | LC_ALL=C sort | paste -sd "$tab" -)
numbered_words=$(for ((i = 0; i < 1000; i++)); do printf 'w%d ' "$i"; done)

# line, candidates (sorted, joined by tabs): the shared table's lines first
cases=()
while IFS=$'\t' read -r line want _; do
    # ~: a row only typed (type_line.py). Shelf's titles here are the wish
    # list below, which the shared table knows nothing of.
    [[ -z $line || $line == '#'* || $want == '~' || $line == 'shelf add '* ]] && continue
    cases+=("$line" "${want// /$tab}")
done <"$here/partial_lines.tsv"
cases+=(
    'rook new-alarm s t --message-file no' 'notes.txt'
    'shelf --color=n' '--color=never'
    # values computed when the program runs, words that fight back and all
    'shelf add ' "$wishes"
    'shelf add The' 'The Hobbit'
    'shelf add 東' "東京${tab}東京 本"
    "shelf add 'The H" 'The Hobbit'
    'shelf add -- --' '--not-an-option'
    "shelf add '\$(touch ../ran)' '\`touch ../ran\`' 'a;b' \"it's\" ~ \$HOME T" 'The Hobbit'
    "shelf add ${numbered_words}The" 'The Hobbit'
)
[[ $shell == powershell ]] && cases+=('rook.exe li' "list${tab}list-working${tab}live")

lines=()
for ((k = 0; k < ${#cases[@]}; k += 2)); do lines+=("${cases[k]}"); done
if [[ $shell == zsh ]]; then
    cat "$scratch/rook.$reg" "$scratch/shelf.$reg" "$scratch/tool.$reg" >"$scratch/both.zsh"
    # A line per line completed: the Tab's time, then the words, each after
    # a tab; read into the records the other shells' drivers write.
    "${runner[@]}" "$scratch/both.zsh" "${lines[@]}" | while IFS= read -r answer; do
        words=${answer#*"$tab"}
        [[ -n $words ]] && printf '%s\n' "${words//"$tab"/$'\n'}"
        printf '\x1e\n'
    done >"$scratch/out"
else
    printf '%s\n' "${lines[@]}" >"$scratch/lines"
    "${runner[@]}" "$scratch/lines" "$scratch/rook.$reg" "$scratch/shelf.$reg" "$scratch/tool.$reg" >"$scratch/out"
fi

# One record of candidates per line, each ended by a line of 0x1e.
mapfile -t got_lines <"$scratch/out"
k=0
record=()
for got_line in "${got_lines[@]}"; do
    if [[ $got_line != $'\x1e' ]]; then
        record+=("$got_line")
        continue
    fi
    got=$( ((${#record[@]})) && printf '%s\n' "${record[@]}" | LC_ALL=C sort | paste -sd "$tab" -)
    # PowerShell completes file names where nothing is offered: it has no way
    # to be told that there is nothing.
    [[ $shell == powershell && -z ${cases[k + 1]} && $got == notes.txt ]] && got=
    report "$([[ $got == "${cases[k + 1]}" ]] && echo 1 || echo 0)" "$shell: ${cases[k]:0:80}" "${cases[k + 1]}" "$got"
    k=$((k + 2))
    record=()
done
report "$((k == ${#cases[@]}))" "$shell: every line answered" "${#cases[@]} lines" "$((k / 2)) lines"
report "$([[ ! -e $scratch/ran && ! -e pwned ]] && echo 1 || echo 0)" "$shell: nothing on the line or offered ran" \
    "no file made" "$(ls "$scratch")"

finish
