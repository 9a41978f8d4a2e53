#!/usr/bin/env bash
# Installs the build into a scratch prefix, checks that every installed file
# is where packagers and shells look for it, and builds a project outside the
# tree against the installed package with find_package(rook).
# Usage: check_install.sh BUILD_DIR CONSUMER_SOURCE_DIR [CXX CXX_FLAGS EXE_LINKER_FLAGS]
# (the compiler and flags of the build, which the consumer must share)
set -euo pipefail
build=$1
consumer=$2
toolchain=()
if (($# >= 5)); then
    toolchain=(-DCMAKE_CXX_COMPILER="$3" -DCMAKE_CXX_FLAGS="$4" -DCMAKE_EXE_LINKER_FLAGS="$5")
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log"

source "$(dirname "$0")/tally.sh"

for file in bin/rook share/bash-completion/completions/rook share/zsh/site-functions/_rook \
    share/fish/vendor_completions.d/rook.fish share/man/man1/rook.1 include/rook/cli/parse.hpp \
    include/rook/argot/decl.hpp; do
    check "installed $file" test -f "$prefix/$file"
done
check "installed rook runs" grep -qx 'rook 1.10.10' <("$prefix/bin/rook" --version)

# Each tool finds its file where the install put it, for a user whose PATH
# and XDG_DATA_DIRS include the prefix.
user=(env HOME="$scratch/home" PATH="$prefix/bin:$PATH" XDG_DATA_DIRS="$prefix/share")
if [[ -r /usr/share/bash-completion/bash_completion ]]; then
    check "bash-completion loads the completion" "${user[@]}" bash --norc --noprofile -c \
        'source /usr/share/bash-completion/bash_completion; __load_completion rook; complete -p rook >/dev/null'
else
    echo "bash-completion is not installed: its check skipped"
fi
if command -v fish >/dev/null; then
    check "fish loads the completion" grep -qx live <("${user[@]}" fish -c 'complete -C "rook li"' | cut -f1)
else
    echo "fish is not installed: its check skipped"
fi
if command -v zsh >/dev/null; then
    check "zsh finds the completion in site-functions" zsh -f -c '
        fpath=("$1/share/zsh/site-functions" $fpath)
        autoload -U compinit && compinit -u -d "$2"
        [[ $_comps[rook] == _rook ]]' zsh "$prefix" "$scratch/zcompdump"
else
    echo "zsh is not installed: its check skipped"
fi
if command -v man >/dev/null; then
    check "man finds the page" test "$(MANPATH="$prefix/share/man" man -w rook)" = "$prefix/share/man/man1/rook.1"
else
    echo "man is not installed: its check skipped"
fi

configured=0
if cmake -S "$consumer" -B "$scratch/consumer" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
    "${toolchain[@]}" >"$scratch/configure.log" 2>&1 && cmake --build "$scratch/consumer" >"$scratch/build.log" 2>&1; then
    configured=1
else
    tail -n 40 "$scratch/configure.log" "$scratch/build.log" 2>/dev/null || true
fi
check "a consumer builds against the installed package" test "$configured" = 1
if ((configured)); then
    check "the consumer parses with rook::cli" \
        grep -qx 'Setup { id: "testid", mode: "listen" }' <("$scratch/consumer/consumer")
fi

finish
