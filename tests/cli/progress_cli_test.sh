#!/bin/sh
# The progress line: shown on a terminal once reading takes more than a second, then cleared;
# never when standard error is redirected. A pipe that pauses makes the reading slow, and script
# gives the program a terminal.
# Usage: progress_cli_test.sh QUILMAR_CRC
set -u
. "$(dirname "$0")/expect.sh"
in_work_folder
use_program "$@"

slow_input() { head -c 1000000 /dev/zero; sleep 1.5; head -c 1000000 /dev/zero; }

# The terminal is the program's standard error and output; its input comes through a FIFO.
mkfifo input
slow_input >input &
timeout 30 script -qec "'$exe' - <input" /dev/null </dev/null >terminal
wait
expect "on a terminal: the checksum" "1 line" "$(grep -c '  -' terminal) line"
expect "on a terminal: a progress line" "yes" \
    "$(grep -q '[0-9] MB  *[0-9]* MB/s' terminal && echo yes || echo no)"
# The line ends blanked out and the cursor back at its start, before the checksum is printed.
expect "on a terminal: cleared" "yes" "$(tr '\r' '\n' <terminal | grep -q '^ *$' && echo yes || echo no)"

slow_input | timeout 30 "$exe" - >out 2>err
expect "standard error redirected: nothing there" "" "$(cat err)"
expect "standard error redirected: the checksum" "1" "$(grep -c '  -$' out)"

all_passed
