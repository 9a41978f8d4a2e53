# Completes each line of LINES in fish, with the completions that the SCRIPTS
# register, as <Tab> would: prints a line per line, a dash where the other
# shells' drivers give the Tab's milliseconds (fish has no clock for it
# without a process), then the candidates' words, joined by tabs.
# Usage: fish --no-config complete_fish.fish LINES SCRIPT...
for script in $argv[2..-1]
    source $script
end
for line in (cat $argv[1])
    echo (string join \t -- - (complete -C "$line" | string split -f1 \t))
end
