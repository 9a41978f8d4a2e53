# Shared by the check scripts: counts passed and failed checks and ends with
# the line "N passed, N failed". Source it, call report/check, end with finish.
passes=0
failures=0

report() {  # ok, what, want, got
    if (($1)); then
        passes=$((passes + 1))
    else
        failures=$((failures + 1))
        printf 'FAIL: %q\n  want: %s\n  got:  %s\n' "$2" "$3" "$4"
    fi
}

check() {  # what, command...
    local what=$1
    shift
    if "$@"; then report 1 "$what"; else report 0 "$what" success failure; fi
}

finish() {
    echo "$passes passed, $failures failed"
    ((failures == 0))
}
