#!/usr/bin/env bash
# Sets up the machine, builds everything and shows the checksum of a sample file.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset native >/dev/null
cmake --build --preset native

sample=$(mktemp)
trap 'rm -f "$sample"' EXIT
printf 123456789 >"$sample"
build/native/cli/quilmar-crc "$sample"
