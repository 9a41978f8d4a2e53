#!/usr/bin/env zsh
# Completes command lines in a real interactive zsh, as a person pressing
# <Tab> would, with the completion that SCRIPT registers. Prints a line per
# LINE: the seconds the Tab took, a tab, and the words that the candidates
# offered stand for, sorted and joined by tabs. Run it in the directory whose
# files are to complete.
# Usage: complete_zsh.zsh SCRIPT LINE...   (exits 77 without zsh/zpty)
emulate zsh
zmodload zsh/zpty 2>/dev/null || { print "zsh has no zpty module"; exit 77 }
script=${1:A}
shift
scratch=$(mktemp -d)
out=$scratch/out

# Inside the interactive shell: compinit, the script, a compadd that also
# writes down what it is given, and a Tab that puts the line in place (typing
# it would cost zle a redisplay per letter) and writes down its own time.
cat >$scratch/setup.zsh <<EOF
zmodload zsh/datetime
autoload -U compinit && compinit -u -D
source ${(q)script}
unsetopt auto_list auto_menu
compadd() {
    if [[ \${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then
        builtin compadd "\$@"
        return
    fi
    local -a added
    builtin compadd -A added "\$@"
    # Written down as the words they stand for: compadd hands them back
    # quoted as the line gets them, and (Q) reads the quotes, running nothing.
    ((\$#added)) && print -rl -- \${(Q)added} >>${(q)out}.candidates
    builtin compadd "\$@"
}
timed-complete() {
    BUFFER=\$(<${(q)scratch}/line)
    CURSOR=\$#BUFFER
    local start=\$EPOCHREALTIME
    zle complete-word
    print -r -- \$((EPOCHREALTIME - start)) >${(q)out}.time.tmp
    # An empty line spares zle redrawing a long one.
    BUFFER=
    mv ${(q)out}.time.tmp ${(q)out}.time
}
zle -N timed-complete
bindkey '^I' timed-complete
EOF

zpty shell zsh -f -i
zpty -w shell "source ${(q)scratch}/setup.zsh"
result=0
for line in "$@"; do
    rm -f $out.candidates $out.time
    print -rn -- "$line" >$scratch/line
    zpty -w -n shell $'\t'
    # A generous wait: how long the Tab took is for the caller to judge.
    for ((tries = 0; tries < 600; tries++)); do
        [[ -f $out.time ]] && break
        sleep 0.05
    done
    if [[ ! -f $out.time ]]; then
        print -u2 "no completion ended within half a minute"
        result=1
        break
    fi
    local -a candidates=()
    [[ -f $out.candidates ]] && candidates=(${(f)"$(LC_ALL=C sort -u $out.candidates)"})
    print -r -- "$(<$out.time)"$'\t'"${(pj:\t:)candidates}"
done
zpty -d shell
rm -rf $scratch
exit $result
