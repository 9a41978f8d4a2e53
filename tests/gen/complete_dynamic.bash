#!/usr/bin/env bash
# Completes each line of LINES (the cursor at its end) with the dynamic
# completion that the SCRIPTs register, as bash and readline would on <Tab>,
# and prints the words that the completed line then holds in place of the
# last one, one a line, then a line holding only the byte 0x1e. Readline
# leaves a word to file completion when asked to: its files are listed too.
# Usage: complete_dynamic.bash LINES SCRIPT...
set -u
lines=$1
shift
for script; do
    # shellcheck disable=SC1090 # the scripts under test
    source "$script"
done

# compopt only works inside a real completion; record what was asked instead.
compopt() {
    [[ $1 == -o && $2 == default ]] && files=1
    return 0
}

# The line in words as bash splits it for completion: at blanks outside
# quotes, and around each '=' outside them (COMP_WORDBREAKS).
split_line() {
    local line=$1 word='' quote='' c i
    split=()
    for ((i = 0; i < ${#line}; i++)); do
        c=${line:i:1}
        if [[ -n $quote ]]; then
            word+=$c
            [[ $c == "$quote" ]] && quote=
        elif [[ $c == [\'\"] ]]; then
            word+=$c quote=$c
        elif [[ $c == \\ ]]; then
            word+=${line:i:2}
            i=$((i + 1))
        elif [[ $c == [[:blank:]] ]]; then
            [[ -n $word ]] && split+=("$word")
            word=
        elif [[ $c == = ]]; then
            [[ -n $word ]] && split+=("$word")
            split+=("=")
            word=
        else
            word+=$c
        fi
    done
    if [[ -n $word || $line == *[[:blank:]] || $line == *= ]]; then split+=("$word"); fi
}

while IFS= read -r line; do
    split_line "$line"
    COMP_WORDS=("${split[@]}")
    COMP_CWORD=$((${#split[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    files=0
    function_name=$(complete -p "${split[0]}" 2>/dev/null | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
    "$function_name" "${split[0]}" "${split[COMP_CWORD]}" "${split[COMP_CWORD - 1]}"
    cur=${split[COMP_CWORD]}
    [[ $cur == = ]] && cur=
    # Readline replaces what follows the last '=' of the word: the head stays.
    last=${line##*[[:blank:]]}
    head=
    [[ $last == *=* ]] && head=${last%"${last##*=}"}
    # After a quote the word opened, readline replaces what follows it and
    # closes it (the reply closes it itself when it ends in it).
    open=
    [[ ${cur#"$head"} == [\'\"]* ]] && open=${cur#"$head"} open=${open:0:1}
    for reply in "${COMPREPLY[@]}"; do
        # What bash reads back from the text put in place of the word.
        printf '%s' "$head"
        [[ -n $open && $reply != *"$open" ]] && reply+=$open
        (eval "printf '%s\n' $open$reply")
    done
    if ((files)); then compgen -f -- "$cur" | sed "s|^|$head|"; fi
    printf '\x1e\n'
done <"$lines"
