# The fish completion program. The generator names its functions after the
# program and writes the tree after it, as data:
#   __ARGOT_node N  loads node N into the caller's variables: sub_words and
#                   sub_ids (every word that selects a child, and the child),
#                   offers (the subcommands to offer, as name<TAB>about,
#                   sorted, its help subcommand among them), help_word and
#                   help_offer (its help subcommand, if any),
#                   options (as name<TAB>about, sorted) and option_keys (the key of
#                   each), marking and marks (the options that mark keys when
#                   given, and those keys, joined by blanks), valued and valued_kinds (the
#                   options that take a value, and t a text, p a path or w
#                   a choice's words),
#                   d a folder, x a command, n nothing at all #if:dxn
#                   cluster (a pattern for a word of short options whose last
#                   letter, and no other, takes a value), marking_pattern (a
#                   pattern for such a word that gives a short option that
#                   marks keys), short_patterns and short_marks (a pattern for
#                   each such option, and its keys), positionals (t, p
#                   or w, * a list, + a list that takes every later word)
#                   and group (1: it has subcommands)
#   __ARGOT_choices N K  loads the words of a choice into the caller's
#                   choices, and a delimited list's delimiter into its
#                   delimiter: K is an option's name or a positional's index
#                   from 1
# and last, the line that hands every Tab to __ARGOT_complete.
# The words before the cursor are walked once per Tab, and a word costs its
# length: a Tab stays quick however long the line.

# Prints the candidates for the word under the cursor, as name<TAB>about.
# They come from the tree or the file system, never from the line.
function __ARGOT_complete
    set -l sub_words
    set -l sub_ids
    set -l offers
    set -l help_word
    set -l help_offer
    set -l options
    set -l option_keys
    set -l marking
    set -l marks
    set -l marking_pattern
    set -l short_patterns
    set -l short_marks
    set -l valued
    set -l valued_kinds
    set -l positionals
    set -l cluster
    set -l group
    set -l node 0
    __ARGOT_node $node

    set -l words (commandline -opc)
    set -e words[1]
    set -l next 1 # the positional that the next plain word fills
    set -l positional 0 # a positional was given, so no subcommand follows
    set -l ended 0 # after --
    set -l trailing 0 # in a list that takes every later word
    set -l help 0 # naming a command for help
    set -l value # the kind of the option whose value comes next
    set -l valued_name # and that option's name
    set -l gone # the keys of the options that can no longer be given
    for word in $words
        if test $help = 1
            if set -l at (contains --index -- $word $sub_words)
                set node $sub_ids[$at]
                __ARGOT_node $node
                continue
            end
            set node none
            break
        end
        if test -n "$value"
            set value
            continue
        end
        if test $ended = 0
            switch $word
                case --
                    set ended 1
                    continue
                case '--*=*'
                    set -l name (string split -m 1 = -- $word)[1]
                    if set -l at (contains --index -- $name $marking)
                        set -a gone (string split ' ' -- $marks[$at])
                    end
                    continue
                case '--*'
                    if set -l at (contains --index -- $word $marking)
                        set -a gone (string split ' ' -- $marks[$at])
                    end
                    # Asking first spares most words a command substitution.
                    if set -l at (contains --index -- $word $valued)
                        set value $valued_kinds[$at]
                        set valued_name $word
                    end
                    continue
                case '-?*'
                    # Short options run together: the first that takes a
                    # value takes the rest of the word, or the next word when
                    # it ends this one. One match against the node's pattern.
                    # Most such words give no option that marks: one match
                    # tells, before a match per option that does.
                    if test -n "$marking_pattern"; and string match -qr -- $marking_pattern $word
                        set -l k 0
                        for pattern in $short_patterns
                            set k (math $k + 1)
                            string match -qr -- $pattern $word; and set -a gone (string split ' ' -- $short_marks[$k])
                        end
                    end
                    if test -n "$cluster"; and string match -qr -- $cluster $word
                        set valued_name -(string sub -s -1 -- $word)
                        set value $valued_kinds[(contains --index -- $valued_name $valued)]
                    end
                    continue
            end
            if test $positional = 0 -a "$group" = 1
                if set -l at (contains --index -- $word $sub_words)
                    set node $sub_ids[$at]
                    __ARGOT_node $node
                    set next 1
                    continue
                end
                if test -n "$help_word" -a "$word" = "$help_word"
                    set help 1
                    continue
                end
            end
        end
        set positional 1
        if set -q positionals[$next]
            switch $positionals[$next]
                case '*+'
                    # Every later word is this list's: nothing more to learn.
                    set trailing 1
                    break
                case t p w #unless:dxn
                case t p w d x n #if:dxn
                    set next (math $next + 1)
            end
        end
    end

    # The options that can still be given.
    set -l open_options
    set -l k 0
    for line in $options
        set k (math $k + 1)
        contains -- $option_keys[$k] $gone; or set -a open_options $line
    end

    # The word under the cursor as typed, and as it reads: quotes and
    # escapes read, nothing expanded.
    set -l raw (commandline -ct)
    set -l token (string unescape -- "$raw")
    if test $help = 1
        test $node = none; and return
        # Not help itself: the words after it name a command.
        set -l at (contains --index -- "$help_offer" $offers); and set -e offers[$at]
        __ARGOT_offer $token $offers
        return
    end
    if test -n "$value"
        switch $value
            case p
                __ARGOT_files $raw
            case d #if:d
                __ARGOT_directories $raw #if:d
            case x #if:x
                __fish_complete_command #if:x
            case w
                __ARGOT_offer_choices "$token" '' $node $valued_name
        end
        return
    end
    if test $ended = 0 -a $trailing = 0
        switch $token
            case '--*=*'
                set -l name (string split -m 1 = -- $token)[1]
                set -l at (contains --index -- $name $valued)
                or return
                switch $valued_kinds[$at]
                    case p
                        __ARGOT_files $raw
                    case d #if:d
                        __ARGOT_directories $raw #if:d
                    case x #if:x
                        __fish_complete_command #if:x
                    case w
                        __ARGOT_offer_choices "$token" $name= $node $name
                end
                return
            case '-*'
                __ARGOT_offer_options $token $open_options
                return
        end
        if test $positional = 0 -a "$group" = 1
            __ARGOT_offer $token $offers
            return
        end
    end
    if not set -q positionals[$next]
        test $ended = 0 -a $trailing = 0; and __ARGOT_offer_options $token $open_options
        return
    end
    switch $positionals[$next]
        case 'p*'
            __ARGOT_files $raw
        case 'd*' #if:d
            __ARGOT_directories $raw #if:d
        case 'x*' #if:x
            __fish_complete_command #if:x
        case 'w*'
            # A word that begins with a dash is read as options before --.
            set -l dashes 1
            test $ended = 1 -o $trailing = 1; or set dashes 0
            __ARGOT_offer_choices "$token" '' $node $next $dashes
    end
end

# Prints the words of choice $argv[4] of node $argv[3] that complete the word
# $argv[1], each after $argv[2] (--name=, or nothing); $argv[5], if 0, leaves
# out a word that begins with a dash. In a delimited list's word, the pieces
# before the last delimiter stay as typed and the last one is completed.
function __ARGOT_offer_choices
    set -l choices
    set -l delimiter
    __ARGOT_choices $argv[3] $argv[4]
    set -l head $argv[2]
    if test -n "$delimiter"
        set -l value (string sub -s (math (string length -- "$head") + 1) -- "$argv[1]")
        set -l pieces (string split -r -m 1 -- $delimiter "$value")
        set -q pieces[2]; and set head "$head$pieces[1]$delimiter"
    end
    set -l whole
    for choice in $choices
        test "$argv[5]" = 0; and string match -q -- '-*' $head$choice; and continue
        set -a whole $head$choice
    end
    __ARGOT_offer $argv[1] $whole
end

# Prints the candidates $argv[2..] (name<TAB>about) whose name begins with
# the word $argv[1], as the program itself offers them (fish would match
# anywhere in a word, and the abouts too).
function __ARGOT_offer
    set -l length (string length -- $argv[1])
    for line in $argv[2..-1]
        set -l head (string split -m 1 \t -- $line)[1]
        set -l start (string sub -l $length -- $head)
        contains -- "$start" "$argv[1]"; and printf '%s\n' $line
    end
end

# Prints the options $argv[2..] (name<TAB>about) whose name begins with the
# word $argv[1], as fish matches options.
function __ARGOT_offer_options
    set -l length (string length -- $argv[1])
    for line in $argv[2..-1]
        contains -- (string sub -l $length -- $line) $argv[1]; and printf '%s\n' $line
    end
end

# Prints the files and directories that complete the word $argv[1], which may
# begin with --name=. Fish's own file completion does the work, so quotes,
# escapes and ~ in the word count as they do everywhere.
function __ARGOT_files
    complete -C "__ARGOT_any_file $argv[1]"
end
#if:d

# Prints the folders among the files that complete the word $argv[1].
function __ARGOT_directories
    __ARGOT_files $argv[1] | string match -r -- '^[^\t]*/(\t.*)?$'
end
#endif
