# Registers the program's own completion: at each Tab, the words up to the
# cursor go to the program as its arguments, unquoted (the (Q) flag removes
# quoting and expands nothing), with ARGOT_REQUEST=zsh set; its answer comes
# back as data: a line of directives, then a candidate per line with a tab
# before its description.

_ARGOT_ask() {
    local -a answer described how
    local directives entry word
    answer=("${(@f)$(ARGOT_REQUEST=zsh ${(Q)words[1]} "${(@Q)words[2,CURRENT-1]}" "${(Q)PREFIX}" 2>/dev/null)}")
    directives=" ${answer[1]} "
    # As word:description, which _describe lays out as the static script's
    # lists are: descriptions in a column, cut at the edge.
    for entry in "${(@)answer[2,-1]}"; do
        [[ -n $entry ]] || continue
        # _describe reads a backslash in the word as an escape, and a colon
        # as the start of the description.
        word=${${entry%%$'\t'*}//\\/\\\\}
        word=${word//:/\\:}
        if [[ $entry == *$'\t'* ]]; then
            described+=("$word:${entry#*$'\t'}")
        else
            described+=("$word")
        fi
    done
    [[ $directives == *' nospace '* ]] && how+=(-S '')
    if [[ $directives == *' keep-order '* ]]; then
        (($#described)) && _describe -V -t values value described "${how[@]}"
    else
        (($#described)) && _describe -J -t values value described "${how[@]}"
    fi
    # A value joined to its option: the files are those of the value.
    [[ $directives == *' '(files|dirs)' '* && $PREFIX == -*=* ]] && compset -P '*=' #unless:x
    [[ $directives == *' '(files|dirs|commands)' '* && $PREFIX == -*=* ]] && compset -P '*=' #if:x
    if [[ $directives == *' dirs '* ]]; then
        _files -/
    elif [[ $directives == *' files '* ]]; then
        _files
    elif [[ $directives == *' commands '* ]]; then #if:x
        _command_names -e #if:x
    fi
    return 0
}

compdef _ARGOT_ask ARGOT_PROGRAM
