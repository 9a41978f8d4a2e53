#!/usr/bin/env bash
# Installs the build into scratch prefixes, once per component and once whole,
# and checks that each component installs what it should and nothing else:
# `tool` the binary, its completions and man page, each where packagers and
# shells look for it; `dev` the libraries, headers and CMake package, which
# a project outside the tree builds against with find_package(rook).
# The example tool is built the same way, as a reader of the guide would.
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
whole=$scratch/whole
install_into "$tool" tool
install_into "$dev" dev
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

# Headers below include/rook, the static libraries and the package's files.
dev_file='^(include/rook/(argot|cli|os)/([a-z0-9_]+/)*[a-z0-9_]+\.hpp|lib[^ ]*/(librook_(argot|cli|os)\.a|cmake/rook/rook[A-Za-z-]*\.cmake))$'
expect_equal "the dev component installs development files only" "" "$(files_in "$dev" | grep -Ev "$dev_file" || true)"
for file in include/rook/argot/decl/decl.hpp include/rook/argot/decl/validate.hpp include/rook/cli/parse_cli.hpp include/rook/argot/run/run.hpp include/rook/os/native.hpp \
    'lib*/librook_argot.a' 'lib*/librook_cli.a' 'lib*/librook_os.a' 'lib*/cmake/rook/rookConfig.cmake' \
    'lib*/cmake/rook/rookConfigVersion.cmake' 'lib*/cmake/rook/rookTargets.cmake'; do
    check "the dev component installs $file" grep -qx "${file//\*/[^/]*}" <(files_in "$dev")
done
expect_equal "a whole install is the two components together" \
    "$(sort -u <(files_in "$tool") <(files_in "$dev"))" "$(files_in "$whole")"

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

builds_against_dev() {  # source dir, build dir
    if cmake -S "$1" -B "$2" -DCMAKE_PREFIX_PATH="$dev" -DCMAKE_BUILD_TYPE=Release "${toolchain[@]}" \
        >"$2.configure.log" 2>&1 && cmake --build "$2" >"$2.build.log" 2>&1; then
        return 0
    fi
    tail -n 40 "$2.configure.log" "$2.build.log" 2>/dev/null || true
    return 1
}
if builds_against_dev "$consumer" "$scratch/consumer"; then
    report 1 "a consumer builds against the dev component alone"
    check "the consumer parses with rook::cli" \
        grep -qx 'Setup { id: "testid", mode: "listen" }' <("$scratch/consumer/consumer")
else
    report 0 "a consumer builds against the dev component alone"
fi
if builds_against_dev "$example" "$scratch/example"; then
    report 1 "the example builds against the dev component alone"
    check "the example runs" grep -qxF 'Shelf { verbose: 2, color: auto, command: Add { title: ["Dune"] } }' \
        <("$scratch/example/shelf" add -vv Dune)
else
    report 0 "the example builds against the dev component alone"
fi

finish
