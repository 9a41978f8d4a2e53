# shellcheck shell=bash
# Registers the program's own completion: at each Tab, the words up to the
# cursor go to the program as its arguments, with ARGOT_REQUEST=bash set,
# and its answer comes back as data: a line of directives, then a candidate
# per line with a tab before its description. Nothing is evaluated.

# Sets open to the quote that the typed word $1 leaves open: ', " or $ (for
# $'...'), or nothing.
_ARGOT_open_quote() {
    local word=$1 c i
    open=
    for ((i = 0; i < ${#word}; i++)); do
        c=${word:i:1}
        case $open$c in
            \'\' | \"\" | \$\') open= ;;
            \"\\ | \$\\ | \\) i=$((i + 1)) ;;
            \' | \") open=$c ;;
            \$)
                if [[ ${word:i+1:1} == \' ]]; then
                    open=\$
                    i=$((i + 1))
                fi
                ;;
        esac
    done
}

_ARGOT_ask() {
    local line=${COMP_LINE:0:COMP_POINT} word head candidate quoted open i joined=0
    local -a words=() answer=()
    # bash splits --name=value at the '=' (COMP_WORDBREAKS): a word that
    # follows the one before it with no blank between is part of it, which
    # only the line can tell. Without such a split, the words are bash's own.
    # The word under the cursor is bash's whole word, as a static script
    # reads it: with the cursor inside a word, what follows the cursor
    # counts too, so nothing is put in the middle of a word.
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
    if ((joined)); then
        word=${COMP_LINE:COMP_POINT}
        words[${#words[@]} - 1]+=${word%%[[:space:]]*}
    fi
    ((${#words[@]})) || words=('')
    mapfile -t answer < <(ARGOT_REQUEST=bash "$1" "${words[@]}" 2>/dev/null)
    COMPREPLY=()
    # Readline replaces only what follows the last '=' or ':' of the word,
    # and after a quote the word opened, only what follows the quote: it
    # closes the quote itself, unless the reply ends in it.
    word=${words[${#words[@]} - 1]}
    head=
    [[ $word == *[=:]* ]] && head=${word%"${word##*[=:]}"}
    _ARGOT_open_quote "${word#"$head"}"
#if:x
    # The commands the shell can run, as bash lists them (compgen -c: on
    # PATH, and its functions, aliases and builtins).
    case " ${answer[0]-} " in
        *' commands '*) mapfile -t -O "${#answer[@]}" answer < <(compgen -c -P "$head" -- "${word#"$head"}") ;;
    esac
#endif
    for candidate in "${answer[@]:1}"; do
        candidate=${candidate%%$'\t'*}
        [[ $candidate == "$head"* ]] || continue
        candidate=${candidate#"$head"}
        if ((${COMP_TYPE:-0} == 63)); then
            # Only listed, never put on the line: shown as the word it is.
            COMPREPLY+=("$candidate")
            continue
        fi
        case $open in
            \') quoted=${candidate//\'/\'\\\'\'} ;;
            \")
                quoted=${candidate//\\/\\\\} quoted=${quoted//\"/\\\"}
                quoted=${quoted//\$/\\\$} quoted=${quoted//\`/\\\`}
                ;;
            \$) quoted=${candidate//\\/\\\\} quoted=${quoted//\'/\\\'} ;;
            *)
                # A comma means nothing outside braces, which are escaped.
                printf -v quoted %q "$candidate"
                quoted=${quoted//\\,/,}
                ;;
        esac
        [[ -n $open && $quoted == *"${open/\$/\'}" ]] && quoted+=${open/\$/\'}
        COMPREPLY+=("$quoted")
    done
    case " ${answer[0]-} " in *' files '* | *' dirs '*) compopt -o default ;; esac #unless:d
    case " ${answer[0]-} " in *' files '*) compopt -o default ;; *' dirs '*) compopt -o dirnames ;; esac #if:d
    case " ${answer[0]-} " in *' nospace '*) compopt -o nospace ;; esac
    case " ${answer[0]-} " in *' keep-order '*) compopt -o nosort 2>/dev/null ;; esac
    return 0
}

complete -F _ARGOT_ask ARGOT_PROGRAM
