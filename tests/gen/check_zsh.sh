#!/usr/bin/env bash
# The generated zsh script must parse, and both ways of loading it must
# register it for rook: autoloaded from fpath, and sourced.
# Usage: check_zsh.sh SCRIPT   (exits 77, skipped, without zsh)
set -u
script=$1
if ! command -v zsh >/dev/null; then
    echo "zsh is not installed: skipped"
    exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$script" "$scratch/_rook"

source "$(dirname "$0")/tally.sh"

check "zsh -n" zsh -n "$script"
check "autoloaded from fpath" zsh -f -c '
    fpath=("$1" $fpath)
    autoload -U compinit && compinit -u -d "$1/zcompdump"
    [[ $_comps[rook] == _rook ]]' zsh "$scratch"
check "sourced" zsh -f -c '
    autoload -U compinit && compinit -u -d "$1/zcompdump-sourced"
    source "$1/_rook"
    [[ $_comps[rook] == _rook ]] && (( $+functions[_rook__0] ))' zsh "$scratch"

finish
