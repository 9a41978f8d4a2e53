# Registers the program's own completion: at each Tab, the words up to the
# cursor go to the program as its arguments, unquoted, with
# ARGOT_REQUEST=fish set; its answer comes back as data: a line of
# directives, then a candidate per line with a tab before its description,
# which fish shows beside it.

function __ARGOT_ask
    set -l words (commandline -opc)
    set -e words[1]
    set -l partial (commandline -ct | string unescape 2>/dev/null; or commandline -ct)
    set -l program (commandline -opc)[1]
    set -l answer (ARGOT_REQUEST=fish $program $words "$partial" 2>/dev/null)
    or return 0
    set -l directives " $answer[1] "
    set -e answer[1]
    if string match -q '* keep-order *' -- $directives
        string join \n -- $answer
    else if test (count $answer) -gt 0
        # In the order of bytes, as the static script lists them.
        string join \n -- $answer | LC_ALL=C sort
    end
    # A value joined to its option: the files are those of the value.
    set -l head (string match -r -- '^-[^=]*=' $partial)
    set -l value (string replace -r -- '^-[^=]*=' '' $partial)
    if string match -q '* dirs *' -- $directives
        __fish_complete_directories "$value" | string replace -r -- '^' "$head"
    else if string match -q '* files *' -- $directives
        __fish_complete_path "$value" | string replace -r -- '^' "$head"
    else if string match -q '* commands *' -- $directives #if:x
        __fish_complete_command #if:x
    end
end

complete -c ARGOT_PROGRAM -e
complete -c ARGOT_PROGRAM -f -k -a '(__ARGOT_ask)'
