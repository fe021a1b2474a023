# The checks of the release tests, which source this file. Each check says "ok: ..." or
# "FAILED: ..." and sets status=1 on failure.

# check WHAT COMMAND...: COMMAND succeeds; WHAT says what that means.
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAILED: $what" >&2
        status=1
    fi
}

# check_tool COMMAND...: quilmar-crc run by COMMAND prints the check value of "123456789".
check_tool() {
    local shown
    shown=$("$@" --hex 313233343536373839 | tr -d '\r')
    if [ "$shown" = 376E6E7 ]; then
        echo "ok: $*"
    else
        echo "FAILED: $* printed \"$shown\", not 376E6E7" >&2
        status=1
    fi
}

# start_checker EXE: the Checker, under Wine (cmake/wine-run, in $WINEPREFIX), shows its window
# and ends with exit code 0 after Escape. Needs an X display.
start_checker() {
    cmake/wine-run "$1" &
    local pid=$! window
    if ! window=$(timeout 60 xdotool search --sync --onlyvisible --name QuilmarCRC32 | head -n 1); then
        echo "FAILED: $1 showed no window" >&2
        kill "$pid" 2>/dev/null || true
        status=1
        return
    fi
    timeout 20 xdotool windowfocus --sync "$window"
    xdotool key Escape
    if wait "$pid"; then
        echo "ok: $1"
    else
        echo "FAILED: $1 ended with an error" >&2
        status=1
    fi
}
