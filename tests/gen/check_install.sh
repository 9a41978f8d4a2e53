#!/usr/bin/env bash
# Installs the build into scratch prefixes, once per component and once whole,
# and checks that each component installs what it should and nothing else:
# `tool` the binary, its completions and man page, each where packagers and
# shells look for it; `dev` the engine's libraries, headers and CMake package
# `argot`, and nothing of rook; `cli` rook's grammar and its package `rook`.
# The example tool builds against `dev` alone, as a reader of the guide's
# would, and a consumer of rook's grammar against `dev` and `cli`.
# Usage: check_install.sh BUILD_DIR CONSUMER_SOURCE_DIR EXAMPLE_SOURCE_DIR [CXX CXX_FLAGS EXE_LINKER_FLAGS]
# (the compiler and flags of the build, which the consumers must share)
set -euo pipefail
build=$1
consumer=$2
example=$3
toolchain=()
if (($# >= 6)); then
    toolchain=(-DCMAKE_CXX_COMPILER="$4" -DCMAKE_CXX_FLAGS="$5" -DCMAKE_EXE_LINKER_FLAGS="$6")
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

install_into() {  # prefix [component]
    local args=(--prefix "$1")
    if (($# > 1)); then args+=(--component "$2"); fi
    cmake --install "$build" "${args[@]}" >>"$scratch/install.log"
}
files_in() {  # prefix: every installed file, relative, one a line
    (cd "$1" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
}
tool=$scratch/tool
dev=$scratch/dev
cli=$scratch/cli
grammar=$scratch/grammar
whole=$scratch/whole
install_into "$tool" tool
install_into "$dev" dev
install_into "$cli" cli
install_into "$grammar" dev
install_into "$grammar" cli
install_into "$whole"

source "$(dirname "$0")/tally.sh"

expect_equal() {  # what, want, got
    if [[ $2 == "$3" ]]; then report 1 "$1"; else report 0 "$1" "$(echo $2)" "$(echo $3)"; fi
}

expect_equal "the tool component installs the tool and no more" 'bin/rook
share/bash-completion/completions/rook
share/fish/vendor_completions.d/rook.fish
share/man/man1/rook.1
share/zsh/site-functions/_rook' "$(files_in "$tool")"

# The engine's headers below include/argot, its static libraries (argot::config's
# where toml++ was found) and package.
dev_file='^(include/argot/(argot|os)/([a-z0-9_]+/)*[a-z0-9_]+\.hpp|lib[^ ]*/(libargot(_os|_config)?\.a|cmake/argot/argot[A-Za-z-]*\.cmake))$'
expect_equal "the dev component installs the engine's development files only" "" \
    "$(files_in "$dev" | grep -Ev "$dev_file" || true)"
for file in include/argot/argot/decl/decl.hpp include/argot/argot/run/run.hpp include/argot/os/native.hpp \
    'lib*/libargot.a' 'lib*/libargot_os.a' 'lib*/cmake/argot/argotConfig.cmake' \
    'lib*/cmake/argot/argotConfigVersion.cmake' 'lib*/cmake/argot/argotTargets.cmake'; do
    check "the dev component installs $file" grep -qx "${file//\*/[^/]*}" <(files_in "$dev")
done
# rook's grammar: its headers below include/rook, its library and package.
cli_file='^(include/rook/cli/[a-z0-9_]+\.hpp|lib[^ ]*/(librook_cli\.a|cmake/rook/rook[A-Za-z-]*\.cmake))$'
expect_equal "the cli component installs rook's grammar only" "" "$(files_in "$cli" | grep -Ev "$cli_file" || true)"
for file in include/rook/cli/parse_cli.hpp 'lib*/librook_cli.a' 'lib*/cmake/rook/rookConfig.cmake' \
    'lib*/cmake/rook/rookTargets.cmake'; do
    check "the cli component installs $file" grep -qx "${file//\*/[^/]*}" <(files_in "$cli")
done
expect_equal "a whole install is the three components together" \
    "$(sort -u <(files_in "$tool") <(files_in "$dev") <(files_in "$cli"))" "$(files_in "$whole")"

# The tool's own checks run on the tool component alone.
prefix=$tool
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

builds_against() {  # prefix, source dir, build dir
    if cmake -S "$2" -B "$3" -DCMAKE_PREFIX_PATH="$1" -DCMAKE_BUILD_TYPE=Release "${toolchain[@]}" \
        >"$3.configure.log" 2>&1 && cmake --build "$3" >"$3.build.log" 2>&1; then
        return 0
    fi
    tail -n 40 "$3.configure.log" "$3.build.log" 2>/dev/null || true
    return 1
}
if builds_against "$grammar" "$consumer" "$scratch/consumer"; then
    report 1 "a consumer of rook's grammar builds against the dev and cli components"
    check "the consumer parses with rook::cli" \
        grep -qx 'Setup { id: "testid", mode: "listen" }' <("$scratch/consumer/consumer")
else
    report 0 "a consumer of rook's grammar builds against the dev and cli components"
fi
if builds_against "$dev" "$example" "$scratch/example"; then
    report 1 "the example builds against the dev component alone"
    check "the example runs" grep -qxF 'Shelf { verbose: 2, color: auto, command: Add { title: ["Dune"] } }' \
        <("$scratch/example/shelf" add -vv Dune)
else
    report 0 "the example builds against the dev component alone"
fi

finish
