#!/usr/bin/env bash
# Reads scripts with their own shell's checker: shellcheck for bash (and for
# these checks themselves), zsh -n and fish --no-execute for the others.
# Usage: lint.sh bash|zsh|fish FILE...   (exits 77, skipped, without the tool)
set -u
kind=$1
shift
case $kind in
    bash) tool=shellcheck command=(shellcheck -x -s bash --severity=warning -e SC2034) ;;
    zsh) tool=zsh command=(zsh -n) ;;
    fish) tool=fish command=(fish --no-config --no-execute) ;;
    *) echo "unknown kind: $kind" >&2; exit 2 ;;
esac
if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed: skipped"
    exit 77
fi
# shellcheck source=tally.sh
source "$(dirname "$0")/tally.sh"
for file in "$@"; do check "$kind: $file" "${command[@]}" "$file"; done
finish
