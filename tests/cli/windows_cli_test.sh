#!/bin/sh
# quilmar-crc.exe under Wine: a file by its Windows path, a missing file beside it, standard input
# taken as raw bytes (CR LF and Ctrl+Z included), and the exit statuses.
# Usage: windows_cli_test.sh WINE_RUN QUILMAR_CRC_EXE
set -u
wine_run=$1
exe=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

expect() {  # what, expected, actual
    if [ "$2" = "$3" ]; then
        echo "ok: $1"
    else
        printf 'FAILED: %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
        failures=$((failures + 1))
    fi
}

windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

printf 123456789 >"$dir/F"
file=$(windows_path "$dir/F")
"$wine_run" "$exe" "$file" "$(windows_path "$dir/missing")" >"$dir/out" 2>"$dir/err"
expect "exit status with a missing file" 1 $?
expect "checksum line of the file" "376E6E7  $file" "$(tr -d '\r' <"$dir/out")"
expect "missing file named on standard error" 1 "$(grep -c 'missing: No such file or directory' "$dir/err")"

printf '1\r\n2\032' >"$dir/raw"
"$wine_run" "$exe" <"$dir/raw" >"$dir/out" 2>&1
expect "exit status for standard input" 0 $?
expect "standard input as raw bytes" "29379EA0  -" "$(tr -d '\r' <"$dir/out")"

"$wine_run" "$exe" --hex 31x >"$dir/out" 2>&1
expect "exit status for a bad hex digit" 2 $?

echo "$failures failed"
[ "$failures" -eq 0 ]
