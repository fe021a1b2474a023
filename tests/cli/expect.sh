# The harness of every command-line test script, which sources it. Each check prints "ok: WHAT",
# or the difference, which it counts in failures.
#   in_work_folder                        a fresh folder, $dir, as the current one; gone at exit
#   use_program QUILMAR_CRC [EMULATOR [ARG]...]
#                                         what crc and run start, as $exe from any folder and as
#                                         ./run.sh in the current one
#   crc ARG...                            runs it with standard input from $input (/dev/null
#                                         unless set): standard output in out and error in err,
#                                         both without Windows' CRs (as written in out.raw and
#                                         err.raw); the exit status in status and as its own
#   run WHAT STATUS OUTPUT ARG...         crc, then checks its exit status and standard output
#   expect WHAT EXPECTED ACTUAL           returns 1 on a difference, so that a caller may add
#                                         what it knows
#   expect_error WHAT TEXT                standard error is TEXT
#   expect_error_line WHAT TEXT           exactly one line of standard error holds TEXT
#   all_passed                            prints the count of failures; true when there are none
failures=0

in_work_folder() {
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' EXIT
    cd "$dir" || exit 1
}

# The emulator and its arguments stay in "$@" of run.sh, so that names with blanks pass whole.
use_program() {
    exe=$(realpath "$1")
    shift
    cat >run.sh <<EOF
#!/bin/sh
exec $* "$exe" "\$@"
EOF
    chmod +x run.sh
}

crc() {
    ./run.sh "$@" <"${input:-/dev/null}" >out.raw 2>err.raw
    status=$?
    tr -d '\r' <out.raw >out
    tr -d '\r' <err.raw >err
    return $status
}

run() {
    what=$1
    want_status=$2
    want_output=$3
    shift 3
    crc "$@"
    expect "$what: exit status" "$want_status" "$status" || sed 's/^/  standard error: /' err
    expect "$what: output" "$want_output" "$(cat out)"
}

expect() {
    if [ "$2" = "$3" ]; then
        echo "ok: $1"
    else
        printf 'FAILED: %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
        failures=$((failures + 1))
        return 1
    fi
}

expect_error() {
    expect "$1: standard error" "$2" "$(cat err)"
}

expect_error_line() {
    expect "$1: standard error" 1 "$(grep -cF -- "$2" err)"
}

all_passed() {
    echo "$failures failed"
    [ "$failures" -eq 0 ]
}
