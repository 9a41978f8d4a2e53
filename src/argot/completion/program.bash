# shellcheck shell=bash
# The bash completion program. The generator names its functions after the
# program and writes the tree after it, as data:
#   _ARGOT_node N      loads node N into the caller's _ARGOT_subs (subcommands
#                      to offer), _ARGOT_opts (options to offer) and _ARGOT_keys
#                      (the key of each), _ARGOT_shorts (short options that
#                      take a value), _ARGOT_marking (short options that mark
#                      keys when given), _ARGOT_pos (the
#                      positionals: t text, p path or w a choice's words, * a
#                      list, + a list that
#                      takes every later word), _ARGOT_group (1: it has
#                      subcommands) and _ARGOT_help (its help subcommand's word)
#   _ARGOT_child N W   sets _ARGOT_next to the node that word W selects below N
#   _ARGOT_option N O  sets _ARGOT_kind to what option O of node N takes: t a
#                      text, p a path, w one of a choice's words, f nothing;
#                      d a folder, x a command, n nothing at all #if:dxn
#                      and _ARGOT_marks to the keys of the options that can no
#                      longer be given once it is: itself unless it repeats,
#                      and those in conflict with it
#   _ARGOT_choices N K sets _ARGOT_words to the words of a choice: K is an
#                      option's name or a positional's index from 0; and
#                      _ARGOT_delim to a delimited list's delimiter, or empty
# The words before the cursor are walked once, and a word costs its length:
# a Tab stays quick however long the line.

# Offers the candidates that begin with the word under the cursor. They come
# from the tree, never from the line, and are quoted for the line. After an
# open quote, readline replaces only what follows it, and closes it unless
# the reply ends in that quote character: then the reply closes it itself.
_ARGOT_offer() {
    local candidate quoted
    for candidate; do
        if [[ $candidate == "$partial"* ]]; then
            case $open in
                \') quoted=${candidate//\'/\'\\\'\'} ;;
                \")
                    quoted=${candidate//\\/\\\\} quoted=${quoted//\"/\\\"}
                    quoted=${quoted//\$/\\\$} quoted=${quoted//\`/\\\`}
                    ;;
                *)
                    # A comma means nothing outside braces, which are escaped.
                    printf -v quoted %q "$candidate"
                    quoted=${quoted//\\,/,}
                    ;;
            esac
            [[ -n $open && $quoted == *"$open" ]] && quoted+=$open
            COMPREPLY+=("$quoted")
        fi
    done
}

# Offers the words of a choice, _ARGOT_words, in their declared order (bash
# 4.4 on; readline sorts them before). In a delimited list's word,
# the pieces before the last delimiter stay as typed and the last one is
# completed. $1: 1 to leave out a word that begins with a dash (read as
# options there).
_ARGOT_offer_choices() {
    local head='' choice
    local -a whole=()
    [[ -n $_ARGOT_delim && $partial == *"$_ARGOT_delim"* ]] && head=${partial%"$_ARGOT_delim"*}$_ARGOT_delim
    for choice in "${_ARGOT_words[@]}"; do
        [[ ${1-} == 1 && $head$choice == -* ]] || whole+=("$head$choice")
    done
    _ARGOT_offer "${whole[@]}"
    compopt -o nosort 2>/dev/null
}

# Offers the options of the node that can still be given.
_ARGOT_offer_options() {
    local k
    for ((k = 0; k < ${#_ARGOT_opts[@]}; k++)); do
        [[ -n ${gone[${_ARGOT_keys[k]}]-} ]] || _ARGOT_offer "${_ARGOT_opts[k]}"
    done
}

# Marks the keys in _ARGOT_marks as given.
_ARGOT_mark() {
    local mark
    for mark in "${_ARGOT_marks[@]}"; do gone[$mark]=1; done
}

# Sets _ARGOT_plain to the word $1 as a command would receive it: quotes and
# backslashes are read, and nothing in it is expanded or run. A quote left
# open (the word is still being typed) ends with the word; $2, if given, is
# set to that quote. Only a word holding a quote or a backslash costs a walk.
_ARGOT_dequote() {
    local word=$1 out='' quote='' c i ansi
    if [[ $word != *[\'\"\\]* ]]; then
        _ARGOT_plain=$word
        [[ -z ${2-} ]] || printf -v "$2" ''
        return
    fi
    for ((i = 0; i < ${#word}; i++)); do
        c=${word:i:1}
        case $quote in
            \')
                if [[ $c == \' ]]; then quote=''; else out+=$c; fi
                ;;
            \")
                if [[ $c == \" ]]; then
                    quote=''
                elif [[ $c == \\ && ${word:i+1:1} == [\"\\\$\`] ]]; then
                    out+=${word:i+1:1}
                    i=$((i + 1))
                else
                    out+=$c
                fi
                ;;
            \$)
                # $'...': its escapes are printf's, read without a format.
                if [[ $c == \' ]]; then
                    printf -v ansi "${ansi//%/%%}"
                    out+=$ansi quote=''
                elif [[ $c == \\ ]]; then
                    ansi+=$c${word:i+1:1}
                    i=$((i + 1))
                else
                    ansi+=$c
                fi
                ;;
            *)
                case $c in
                    \' | \") quote=$c ;;
                    \\)
                        out+=${word:i+1:1}
                        i=$((i + 1))
                        ;;
                    \$)
                        if [[ ${word:i+1:1} == \' ]]; then
                            quote=\$ ansi=''
                            i=$((i + 1))
                        else
                            out+=$c
                        fi
                        ;;
                    *) out+=$c ;;
                esac
                ;;
        esac
    done
    [[ $quote == \$ ]] && printf -v ansi "${ansi//%/%%}" && out+=$ansi
    _ARGOT_plain=$out
    [[ -z ${2-} ]] || printf -v "$2" %s "$quote"
}

#if:x
# Offers the commands that begin with the word under the cursor, as bash
# lists them (compgen -c: on PATH, and its functions, aliases and builtins).
_ARGOT_offer_commands() {
    local -a commands
    mapfile -t commands < <(compgen -c -- "$partial")
    _ARGOT_offer "${commands[@]}"
}

#endif
_ARGOT() {
    local cur=${COMP_WORDS[COMP_CWORD]} word letters short before first i partial open
    local node=0 filled=0 positional=0 ended=0 trailing=0 help=0 value='' valued=''
    local -a _ARGOT_subs _ARGOT_opts _ARGOT_keys _ARGOT_shorts _ARGOT_marking _ARGOT_pos _ARGOT_words _ARGOT_marks
    local -A gone=() # the keys of the options that can no longer be given
    local _ARGOT_group _ARGOT_help _ARGOT_next _ARGOT_kind _ARGOT_plain _ARGOT_delim
    COMPREPLY=()
    _ARGOT_node 0
    for ((i = 1; i < COMP_CWORD; i++)); do
        _ARGOT_dequote "${COMP_WORDS[i]}"
        word=$_ARGOT_plain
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
                    _ARGOT_option "$node" "${word%%=*}"
                    _ARGOT_mark
                    continue
                    ;;
                --*)
                    _ARGOT_option "$node" "$word"
                    _ARGOT_mark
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
                    # The letters that are options: up to the first that
                    # takes a value, and that one.
                    before=${letters:0:${#first}+1}
                    for short in "${_ARGOT_marking[@]}"; do
                        if [[ $before == *"${short:1}"* ]]; then
                            _ARGOT_option "$node" "$short"
                            _ARGOT_mark
                        fi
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

    _ARGOT_dequote "$cur" open
    partial=$_ARGOT_plain
    if ((help)); then
        [[ $node == none ]] || _ARGOT_offer "${_ARGOT_subs[@]}"
        return 0
    fi
    if [[ -n $value ]]; then
        case $value in
            p) compopt -o default ;;
            d) compopt -o dirnames ;; #if:d
            x) _ARGOT_offer_commands ;; #if:x
            w)
                # Readline completes after the '=' of --name=, which bash
                # hands over as the word under the cursor.
                [[ $cur == = ]] && partial=
                _ARGOT_choices "$node" "$valued"
                _ARGOT_offer_choices
                ;;
        esac
        return 0
    fi
    if ((!ended && !trailing)); then
        if [[ $partial == -* ]]; then
            _ARGOT_offer_options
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
            d*) compopt -o dirnames ;; #if:d
            x*) _ARGOT_offer_commands ;; #if:x
            w*)
                _ARGOT_choices "$node" "$filled"
                # A word that begins with a dash is read as options before --.
                _ARGOT_offer_choices $((!ended && !trailing))
                ;;
        esac
    elif ((!ended && !trailing)); then
        _ARGOT_offer_options
    fi
    return 0
}
