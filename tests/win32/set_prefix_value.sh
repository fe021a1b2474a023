#!/bin/sh
# Sets a value in the registry of the test prefix and reads it back: Wine may report a registry
# tool that was ended early as a success, so only the value read back says it is there.
# Usage: set_prefix_value.sh WINE_RUN KEY NAME TYPE DATA (DATA as `reg query` prints it)
set -eu
wine_run=$1 key=$2 name=$3 type=$4 data=$5
"$wine_run" reg add "$key" /v "$name" /t "$type" /d "$data" /f >/dev/null
"$wine_run" reg query "$key" /v "$name" | tr -d '\r' | grep -E "^ +$name +$type +$data\$"
