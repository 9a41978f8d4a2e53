# shellcheck shell=bash
# Sourced by the bash checks: completes a command line with the completion
# that a script registered, as bash would on <Tab>.

# compopt only works inside a real completion; record what was asked instead.
compopt() {
    [[ $1 == -o && $2 == default ]] && completion_default=1
    return 0
}

# Prints the candidates for the line, one per line and sorted, then
# "<files>" when the script left the word to file completion. The line ends
# where the cursor is; a trailing blank starts an empty word. Sets
# completion_ms to the milliseconds that the completion function took.
complete_line() {
    local line=$1 token
    local -a words=()
    read -r -a words <<<"$line"
    # Like readline with the default COMP_WORDBREAKS, '=' is a word of its own.
    local -a split=()
    for token in "${words[@]}"; do
        while [[ $token == *=* ]]; do
            [[ -n ${token%%=*} ]] && split+=("${token%%=*}")
            split+=("=")
            token=${token#*=}
        done
        [[ -n $token ]] && split+=("$token")
    done
    [[ $line == *[[:space:]] || $line == *= ]] && split+=("")
    local function_name
    function_name=$(complete -p "${split[0]}" 2>/dev/null | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
    if [[ -z $function_name ]]; then
        echo "no completion registered for ${split[0]}" >&2
        return 1
    fi
    COMP_WORDS=("${split[@]}")
    COMP_CWORD=$((${#split[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    completion_default=0
    local start=${EPOCHREALTIME/[.,]/}
    "$function_name" "${split[0]}" "${split[COMP_CWORD]}" "${split[COMP_CWORD - 1]}"
    local end=${EPOCHREALTIME/[.,]/}
    completion_ms=$(((end - start) / 1000))
    if ((${#COMPREPLY[@]})); then printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort; fi
    ((completion_default)) && echo "<files>"
    return 0
}
