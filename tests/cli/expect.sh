# The check every command-line test script makes, sourced by them: expect WHAT EXPECTED ACTUAL
# prints "ok: WHAT", or the difference and counts it in failures (returning 1, so that a caller
# may add what it knows).
failures=0

expect() {
    if [ "$2" = "$3" ]; then
        echo "ok: $1"
    else
        printf 'FAILED: %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
        failures=$((failures + 1))
        return 1
    fi
}
