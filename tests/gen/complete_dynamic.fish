#!/usr/bin/env fish
# Completes each line of LINES (the cursor at its end) with the completion
# that the SCRIPTs register, as fish would on <Tab>, and prints the
# candidates, one a line, then a line holding only the byte 0x1e.
# Usage: complete_dynamic.fish LINES SCRIPT...
for script in $argv[2..-1]
    source $script
end
while read -l line
    complete -C "$line" | string replace -r '\t.*' ''
    printf '\x1e\n'
end <$argv[1]
