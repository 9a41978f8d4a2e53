#!/usr/bin/env bash
# The partial lines and hostile words typed in a real shell, static and
# dynamic (type_line.py): skipped without the shell, tmux or python3.
# Usage: check_typed.sh SHELL ROOK ROOK_GEN SHELF CRATE DEPOT GEN_FIXTURE
set -u
shell=$1
program=$shell
[[ $shell == powershell ]] && program=$(command -v pwsh || echo "$HOME/.dotnet/tools/pwsh")
for tool in "$program" tmux python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed: skipped"
        exit 77
    fi
done
export LC_ALL=C.UTF-8
exec python3 "$(dirname "$0")/type_line.py" check "$@"
