#!/usr/bin/env bash
# The tables that every shell shares, completed in one real shell with the
# static scripts: the partial lines of partial_lines.tsv on rook and shelf,
# and the words of hostile_words.txt, offered as the fixture's choices and
# typed before the cursor, each quoted as that shell reads it. Each line must
# give its candidates, read back as the words the program would receive; and
# nothing typed or offered may run: the words hold `touch pwned`, and the
# shell runs in a folder that must stay empty.
# Usage: check_tables.sh bash|zsh|fish|powershell GEN_DIR GEN_FIXTURE SHELF
#   (exits 77, skipped, without the shell; PowerShell is pwsh on PATH, else
#   ~/.dotnet/tools/pwsh, where its .NET global tool installs)
set -u
shell=$1 gen_dir=$2 fixture=$3 shelf=$4
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tally.sh
source "$here/tally.sh"
# shellcheck source=long_lines.sh
source "$here/long_lines.sh"
export LC_ALL=C.UTF-8

case $shell in
    bash) program=bash rook_script=rook.bash ext=bash ;;
    zsh) program=zsh rook_script=_rook ext=zsh ;;
    fish) program=fish rook_script=rook.fish ext=fish ;;
    powershell)
        program=$(command -v pwsh || echo "$HOME/.dotnet/tools/pwsh")
        rook_script=rook-completion.ps1 ext=ps1
        ;;
    *)
        echo "unknown shell: $shell" >&2
        exit 2
        ;;
esac
if ! command -v "$program" >/dev/null; then
    echo "$shell: $program is not installed (scripts/install-deps test installs it where dotnet is): skipped"
    exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/run"
cp "$gen_dir/$rook_script" "$scratch/rook.$ext"
"$shelf" completions "$shell" >"$scratch/shelf.$ext"
"$fixture" "$shell" >"$scratch/tool.$ext"

# ---- the cases: words (the last one is under the cursor) and candidates ----

us=$'\x1f' # between the words of a case: no word holds it
case_words=()
case_wants=()
case_names=() # a name for the report, or empty for the line itself
sorted() { # words... -> sorted, joined by tabs
    (($#)) || return 0
    printf '%s\n' "$@" | LC_ALL=C sort | paste -sd '\t'
}
add_case() { # want (joined by tabs), words...
    local want=$1 joined
    shift
    printf -v joined "%s$us" "$@"
    case_words+=("${joined%"$us"}")
    case_wants+=("$want")
    case_names+=("${name-}")
}

while IFS=$'\t' read -r line want _; do
    # ~: a row only typed (type_line.py), with quotes or a cursor inside.
    [[ -z $line || $line == '#'* || $want == '~' ]] && continue
    read -r -a words <<<"$line"
    [[ $line == *' ' ]] && words+=('')
    read -r -a wanted <<<"$want"
    add_case "$(sorted "${wanted[@]}")" "${words[@]}"
done <"$here/partial_lines.tsv"

hostile=()
while IFS= read -r line; do
    [[ $line == '#'* ]] && continue
    printf -v word %b "$line" # the table's escapes are printf's
    hostile+=("$word")
done <"$here/hostile_words.txt"
table_words=$(grep -v '^#' "$here/hostile_words.txt")
report "$([[ $("$fixture" words) == "$table_words" ]] && echo 1 || echo 0)" "the fixture offers the table's words" \
    "$table_words" "$("$fixture" words)"
offered=()
for word in "${hostile[@]}"; do [[ $word == *[[:cntrl:]]* ]] || offered+=("$word"); done

add_case "$(sorted "${offered[@]}")" tool pick ''
# Two characters: fish reads a lone * under the cursor as a wildcard of its own.
for word in "${offered[@]}"; do
    first=${word:0:2}
    starting=()
    for other in "${offered[@]}"; do [[ $other == "$first"* ]] && starting+=("$other"); done
    add_case "$(sorted "${starting[@]}")" tool pick "$first"
done
for word in "${hostile[@]}"; do
    add_case $'one\ttwo' tool pick --tag "$word" "$word" ''
    add_case one tool pick "$word" o
done

# Long lines: the right candidates, and a Tab in milliseconds.
for ((k = 0; k < ${#long_lines[@]}; k += 3)); do
    read -r -a words <<<"${long_lines[k + 1]}"
    [[ ${long_lines[k + 1]} == *' ' ]] && words+=('')
    read -r -a wanted <<<"${long_lines[k + 2]}"
    name=${long_lines[k]} add_case "$(sorted "${wanted[@]}")" "${words[@]}"
done

# ---- each shell's quoting of a word: sets quoted -------------------------

plain='^[A-Za-z0-9_./:=+-]+$'
quote_sh() { # bash and zsh read printf %q alike
    if [[ -z $1 ]]; then quoted=''; else printf -v quoted %q "$1"; fi
}
quote_fish() {
    quoted=$1
    [[ -z $1 || $1 =~ $plain ]] && return
    local c i
    quoted="'"
    for ((i = 0; i < ${#1}; i++)); do
        c=${1:i:1}
        case $c in
            \\ | \') quoted+="\\$c" ;;
            $'\n') quoted+="'\\n'" ;;
            $'\t') quoted+="'\\t'" ;;
            $'\e') quoted+="'\\e'" ;;
            *) quoted+=$c ;;
        esac
    done
    quoted+="'"
}
quote_powershell() {
    quoted=$1
    [[ -z $1 || $1 =~ $plain ]] && return
    local c i
    if [[ $1 == *[[:cntrl:]]* ]]; then
        # Only double quotes know escapes: every character that means
        # something there gets a backtick.
        quoted='"'
        for ((i = 0; i < ${#1}; i++)); do
            c=${1:i:1}
            case $c in
                $'\n') quoted+='`n' ;;
                $'\t') quoted+='`t' ;;
                $'\e') quoted+='`e' ;;
                '`' | '"' | '$' | '“' | '”' | '„') quoted+="\`$c" ;;
                *) quoted+=$c ;;
            esac
        done
        quoted+='"'
        return
    fi
    quoted="'"
    for ((i = 0; i < ${#1}; i++)); do
        c=${1:i:1}
        case $c in
            \' | "‘" | "’" | "‚" | "‛") quoted+=$c$c ;;
            *) quoted+=$c ;;
        esac
    done
    quoted+="'"
}
split_case() { # words joined by $us -> the array words
    local rest=$1$us
    words=()
    while [[ -n $rest ]]; do
        words+=("${rest%%"$us"*}")
        rest=${rest#*"$us"}
    done
}
line_of() { # quote function, words joined by $us -> the line, on stdout
    local -a words
    local out='' word quoted
    split_case "$2"
    for word in "${words[@]}"; do
        "$1" "$word"
        out+="$quoted "
    done
    printf '%s\n' "${out% }"
}

# ---- completing in the shell: one line of tab-joined words per case ---------

lines=$scratch/lines
got=$scratch/got
case $shell in
    bash)
        (
            # shellcheck source=complete_bash.sh
            source "$here/complete_bash.sh"
            for script in rook shelf tool; do
                # shellcheck disable=SC1090 # the scripts under test
                source "$scratch/$script.$ext"
            done
            cd "$scratch/run" || exit 1
            for joined in "${case_words[@]}"; do
                split_case "$joined"
                COMP_WORDS=()
                for word in "${words[@]}"; do
                    quote_sh "$word"
                    COMP_WORDS+=("$quoted")
                done
                COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
                COMPREPLY=()
                function_name=$(complete -p "${COMP_WORDS[0]}" | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
                start=${EPOCHREALTIME/[.,]/}
                "$function_name" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
                end=${EPOCHREALTIME/[.,]/}
                # Read back as bash reads the line: each reply must be one word.
                read_back=()
                for reply in "${COMPREPLY[@]}"; do
                    decoded=()
                    eval "decoded=($reply)"
                    if ((${#decoded[@]} == 1)); then read_back+=("${decoded[0]}"); else read_back+=("<not a word: $reply>"); fi
                done
                printf '%s\n' "$(printf '%s\t' $(((end - start) / 1000)) "${read_back[@]}" | sed 's/\t$//')"
            done
        ) >"$got"
        ;;
    zsh)
        : >"$got"
        for script in rook shelf tool; do
            zsh_lines=()
            for joined in "${case_words[@]}"; do
                [[ $joined == "$script$us"* ]] && zsh_lines+=("$(line_of quote_sh "$joined")")
            done
            (cd "$scratch/run" && zsh "$here/complete_zsh.zsh" "$scratch/$script.$ext" "${zsh_lines[@]}") >"$got.$script"
            status=$?
            if ((status == 77)); then
                echo "zsh has no zpty module: skipped"
                exit 77
            fi
        done
        # Back in the order of the cases, the time in milliseconds.
        declare -A next_of=([rook]=1 [shelf]=1 [tool]=1)
        for joined in "${case_words[@]}"; do
            script=${joined%%"$us"*}
            sed -n "${next_of[$script]}p" "$got.$script" | awk -F '\t' -v OFS='\t' '{ $1 = int($1 * 1000) } 1'
            next_of[$script]=$((next_of[$script] + 1))
        done >"$got"
        ;;
    fish)
        for joined in "${case_words[@]}"; do line_of quote_fish "$joined"; done >"$lines"
        (cd "$scratch/run" && fish --no-config "$here/complete_fish.fish" "$lines" "$scratch"/{rook,shelf,tool}.$ext) >"$got"
        ;;
    powershell)
        for joined in "${case_words[@]}"; do line_of quote_powershell "$joined"; done >"$lines"
        (cd "$scratch/run" && "$program" -NoProfile -NonInteractive -File "$here/complete_pwsh.ps1" "$lines" \
            "$scratch"/{rook,shelf,tool}.$ext) >"$got"
        ;;
esac

mapfile -t got_lines <"$got"
for ((k = 0; k < ${#case_words[@]}; k++)); do
    line=${case_names[k]:-${case_words[k]//"$us"/ }}
    if [[ $shell == fish && ${case_words[k]%"$us"*} == *$'\n'* ]]; then
        # commandline -o hands over the words one a line, so fish reads such
        # a word as two: nothing a script can mend.
        echo "fish: a line break in a word before the cursor: not checked"
        continue
    fi
    IFS=$'\t' read -r -a candidates <<<"${got_lines[k]-}"
    took=${candidates[0]--}
    have=$(sorted "${candidates[@]:1}")
    if [[ -n ${case_names[k]} && $took != - ]]; then
        report "$((took < tab_budget_ms))" "$shell: $line: one Tab" "under $tab_budget_ms ms" "$took ms"
    fi
    report "$([[ $have == "${case_wants[k]}" ]] && echo 1 || echo 0)" "$shell: $line" "${case_wants[k]//$'\t'/ | }" \
        "${have//$'\t'/ | }"
done
# Typed in each shell's own line editor, quotes, commas and all: type_line.py.

leftovers=$(ls -A "$scratch/run")
report "$([[ -z $leftovers ]] && echo 1 || echo 0)" "$shell: nothing ran" "an empty folder" "$leftovers"

finish
