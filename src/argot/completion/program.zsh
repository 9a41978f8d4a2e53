# The zsh completion program. The generator names its functions after the
# program and writes the tree after it, as data:
#   _ARGOT__subcommands N  sets reply to the subcommands of node N to offer, as name:about
#   _ARGOT__child N W      sets REPLY to the node that word W selects below N
#   _ARGOT__N              completes below node N with _arguments, which walks
#                          the words once; a node with subcommands hands the
#                          words after its own to _ARGOT__descend
# and last, the lines that register _ARGOT for the program.

# Offers the words $argv[2,-1] of a choice in their declared order. $1 is a
# delimited list's delimiter, or empty: then the pieces before the last one
# stay as typed and the last one is completed.
_ARGOT__choices() {
    local expl
    [[ -n $1 ]] && compset -P "*${(q)1}"
    _wanted -V values expl value compadd -- "${@[2,-1]}"
}

# The words after the help subcommand of node $1 name a command below it.
_ARGOT__help() {
    local node=$1 i REPLY
    local -a reply
    for ((i = 2; i < CURRENT; i++)); do
        _ARGOT__child "$node" "$words[i]" || return 1
        node=$REPLY
    done
    _ARGOT__subcommands "$node"
    (($#reply)) && _describe -t commands 'command' reply
}

# Completes below node $1, whose subcommand is $words[1]; $2 is the word of
# its help subcommand, if it has one.
_ARGOT__descend() {
    local REPLY
    curcontext="${curcontext%:*:*}:ARGOT-$words[1]:"
    if _ARGOT__child "$1" "$words[1]"; then
        "_ARGOT__$REPLY"
    elif [[ -n $2 && $words[1] == "$2" ]]; then
        _ARGOT__help "$1"
    else
        return 1
    fi
}

# Loaded through fpath, the script is the body of this function; sourced, it
# defines it.
_ARGOT() {
    # _arguments takes no option from a word that opens a quote ("--a), yet
    # the command receives the word without it: so is it given the word.
    [[ -n $compstate[quote] ]] && words[CURRENT]=$PREFIX$SUFFIX
    _ARGOT__0 "$@"
}
