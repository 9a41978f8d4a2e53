# shellcheck shell=bash
# Registers the program's own completion: at each Tab, the words up to the
# cursor go to the program as its arguments, with ARGOT_REQUEST=bash set,
# and its answer comes back as data: a line of directives, then a candidate
# per line with a tab before its description. Nothing is evaluated.

_ARGOT_ask() {
    local line=${COMP_LINE:0:COMP_POINT} word head candidate quoted i joined=0
    local -a words=() answer=()
    # bash splits --name=value at the '=' (COMP_WORDBREAKS): a word that
    # follows the one before it with no blank between is part of it, which
    # only the line can tell. Without such a split, the words are bash's own.
    # The word under the cursor ends at the cursor.
    words=("${COMP_WORDS[@]:1:COMP_CWORD}")
    for word in "${words[@]}"; do
        [[ $word == [=:] ]] || continue
        words=() joined=1
        line=${line#*"${COMP_WORDS[0]}"}
        for ((i = 1; i <= COMP_CWORD; i++)); do
            word=${COMP_WORDS[i]}
            ((i == COMP_CWORD)) && word=${line#"${line%%[![:space:]]*}"}
            if [[ $line == [[:space:]]* || ${#words[@]} -eq 0 ]]; then
                words+=("$word")
            else
                words[${#words[@]} - 1]+=$word
            fi
            line=${line#"${line%%[![:space:]]*}"}
            line=${line#"$word"}
        done
        break
    done
    word=${words[${#words[@]} - 1]-}
    if ((!joined && ${#words[@]})) && [[ $line != *"$word" ]]; then
        # The cursor is inside the word: only what is before it counts.
        for ((i = ${#word}; i > 0; i--)); do
            [[ $line == *"${word:0:i}" ]] && break
        done
        words[${#words[@]} - 1]=${word:0:i}
    fi
    ((${#words[@]})) || words=('')
    mapfile -t answer < <(ARGOT_REQUEST=bash "$1" "${words[@]}" 2>/dev/null)
    COMPREPLY=()
    # Readline replaces only what follows the last '=' or ':' of the word.
    word=${words[${#words[@]} - 1]}
    head=
    [[ $word == *[=:]* ]] && head=${word%"${word##*[=:]}"}
    for candidate in "${answer[@]:1}"; do
        candidate=${candidate%%$'\t'*}
        [[ $candidate == "$head"* ]] || continue
        printf -v quoted %q "${candidate#"$head"}"
        COMPREPLY+=("$quoted")
    done
    case " ${answer[0]-} " in *' files '* | *' dirs '*) compopt -o default ;; esac
    case " ${answer[0]-} " in *' nospace '*) compopt -o nospace ;; esac
    case " ${answer[0]-} " in *' keep-order '*) compopt -o nosort 2>/dev/null ;; esac
    return 0
}

complete -F _ARGOT_ask ARGOT_PROGRAM
