#!/usr/bin/env bash
# Fails when a layer includes a header of a layer above it. The include graph runs one way:
# ui -> app -> core -> runtime, cli -> formats -> core; runtime/ sees only itself, and its portable part
# (runtime/*.h and runtime/posix/) nothing of runtime/win32/.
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
check runtime/posix "$portable_runtime"
check runtime/win32 "runtime/|$facts"
check core "core/|$portable_runtime"
check app "app/|core/|$portable_runtime|$facts"
check formats 'formats/|core/'
# On Windows quilmar-crc speaks UTF-16 through the support library's conversion module.
check cli "cli/|formats/|core/|$portable_runtime|runtime/win32/utf16\.h\""
check ui "ui/|app/|runtime/|$facts"
exit $status
