#!/usr/bin/env bash
# Fails when a layer includes a header of a layer above it. The include graph runs one way:
# ui -> app -> formats -> core -> runtime, cli -> formats -> core; runtime/ sees only itself, and
# its portable part (runtime/*.h and runtime/posix/, whose bodies share headers of their own)
# nothing of runtime/win32/; formats/ sees nothing of cli/, and within cli/ each floor sees only
# itself and the floors below.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
# check PATHSPEC ALLOWED: every project include of the files in PATHSPEC must match ALLOWED.
check() {
    local found
    found=$(git grep --untracked -n -E '^#include "' -- "$1" | grep -v -E "#include \"($2)" || true)
    if [ -n "$found" ]; then
        echo "includes against the layers (allowed in $1: $2):" >&2
        echo "$found" >&2
        status=1
    fi
}

portable_runtime='runtime/[a-z_]+\.h"'
# The build writes the program's facts (cmake/release_facts.cmake), which include nothing.
facts='release_facts\.h"'
check ':(glob)runtime/*' "$portable_runtime"
check runtime/posix "$portable_runtime|runtime/posix/[a-z_]+\.h\""
check runtime/win32 "runtime/|$facts"
check core "core/|$portable_runtime"
check app "app/|core/|formats/|$portable_runtime|$facts"
check formats 'formats/|core/'
# quilmar-crc's floors, lowest first: options/, report/, input/, commands/, and main.cpp above
# them. On Windows it speaks UTF-16 through the support library's conversion module.
below_cli="formats/|core/|$portable_runtime|runtime/win32/utf16\.h\""
check cli/options "cli/options/|$below_cli"
check cli/report "cli/(options|report)/|$below_cli"
check cli/input "cli/(options|report|input)/|$below_cli"
check cli/commands "cli/(options|report|input|commands)/|$below_cli"
check cli/main.cpp "cli/(options|report|input|commands)/|$below_cli"
check ui "ui/|app/|runtime/|$facts"
exit $status
