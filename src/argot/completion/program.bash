# shellcheck shell=bash
# The bash completion program. The generator names its functions after the
# program and writes the tree after it, as data:
#   _ARGOT_node N      loads node N into the caller's _ARGOT_subs (subcommands
#                      to offer), _ARGOT_opts (options to offer), _ARGOT_shorts
#                      (short options that take a value), _ARGOT_pos (the
#                      positionals: t text, p path or w a choice's words, * a
#                      list, + a list that
#                      takes every later word), _ARGOT_group (1: it has
#                      subcommands) and _ARGOT_help (its help subcommand's word)
#   _ARGOT_child N W   sets _ARGOT_next to the node that word W selects below N
#   _ARGOT_option N O  sets _ARGOT_kind to what option O of node N takes: t a
#                      text, p a path, w one of a choice's words, f nothing
#   _ARGOT_choices N K sets _ARGOT_words to the words of a choice: K is an
#                      option's name or a positional's index from 0
# The words before the cursor are walked once, and a word costs its length:
# a Tab stays quick however long the line.

# Offers the candidates that begin with the word under the cursor. They come
# from the tree, never from the line.
_ARGOT_offer() {
    local candidate quoted
    for candidate; do
        if [[ $candidate == "$cur"* ]]; then
            printf -v quoted %q "$candidate"
            COMPREPLY+=("$quoted")
        fi
    done
}

_ARGOT() {
    local cur=${COMP_WORDS[COMP_CWORD]} word letters short before first i
    local node=0 filled=0 positional=0 ended=0 trailing=0 help=0 value='' valued=''
    local -a _ARGOT_subs _ARGOT_opts _ARGOT_shorts _ARGOT_pos _ARGOT_words
    local _ARGOT_group _ARGOT_help _ARGOT_next _ARGOT_kind
    COMPREPLY=()
    _ARGOT_node 0
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if ((help)); then
            # The words after help name a command, level by level.
            if _ARGOT_child "$node" "$word"; then
                node=$_ARGOT_next
                _ARGOT_node "$node"
                continue
            fi
            node=none
            break
        fi
        if [[ -n $value ]]; then
            # bash splits --name=value into three words at the '='
            [[ $word == = ]] || value=
            continue
        fi
        if ((!ended)); then
            case $word in
                --)
                    ended=1
                    continue
                    ;;
                --*=*)
                    continue
                    ;;
                --*)
                    _ARGOT_option "$node" "$word"
                    [[ $_ARGOT_kind == f ]] || value=$_ARGOT_kind valued=$word
                    continue
                    ;;
                -?*)
                    # Short options run together: the first that takes a
                    # value takes the rest of the word, or the next word when
                    # it ends this one. Found by pattern, not letter by letter.
                    letters=${word:1}
                    first=$letters
                    for short in "${_ARGOT_shorts[@]}"; do
                        before=${letters/"${short:1}"*/}
                        ((${#before} < ${#first})) && first=$before
                    done
                    if ((${#first} + 1 == ${#letters})); then
                        valued=-${letters:${#first}}
                        _ARGOT_option "$node" "$valued"
                        value=$_ARGOT_kind
                    fi
                    continue
                    ;;
            esac
            if ((_ARGOT_group && !positional)); then
                if _ARGOT_child "$node" "$word"; then
                    node=$_ARGOT_next filled=0
                    _ARGOT_node "$node"
                    continue
                fi
                if [[ -n $_ARGOT_help && $word == "$_ARGOT_help" ]]; then
                    help=1
                    continue
                fi
            fi
        fi
        positional=1
        if ((filled < ${#_ARGOT_pos[@]})); then
            case ${_ARGOT_pos[filled]} in
                *+)
                    # Every later word is this list's: nothing more to learn.
                    trailing=1
                    break
                    ;;
                *'*') ;;
                *) filled=$((filled + 1)) ;;
            esac
        fi
    done

    if ((help)); then
        [[ $node == none ]] || _ARGOT_offer "${_ARGOT_subs[@]}"
        return 0
    fi
    if [[ -n $value ]]; then
        case $value in
            p) compopt -o default ;;
            w)
                # Readline completes after the '=' of --name=, which bash
                # hands over as the word under the cursor.
                [[ $cur == = ]] && cur=
                _ARGOT_choices "$node" "$valued"
                _ARGOT_offer "${_ARGOT_words[@]}"
                ;;
        esac
        return 0
    fi
    if ((!ended && !trailing)); then
        if [[ $cur == -* ]]; then
            _ARGOT_offer "${_ARGOT_opts[@]}"
            return 0
        fi
        if ((_ARGOT_group && !positional)); then
            _ARGOT_offer "${_ARGOT_subs[@]}" ${_ARGOT_help:+"$_ARGOT_help"}
            return 0
        fi
    fi
    if ((filled < ${#_ARGOT_pos[@]})); then
        case ${_ARGOT_pos[filled]} in
            p*) compopt -o default ;;
            w*)
                _ARGOT_choices "$node" "$filled"
                _ARGOT_offer "${_ARGOT_words[@]}"
                ;;
        esac
    elif ((!ended && !trailing)); then
        _ARGOT_offer "${_ARGOT_opts[@]}"
    fi
    return 0
}
