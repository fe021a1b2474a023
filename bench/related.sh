#!/usr/bin/env bash
# Times all related checksums of a 1 GiB page-cached file against its plain checksum, side by
# side in one run, and checks the related values against python3-crcmod's models.
#   bash bench/related.sh            (BUILD_DIR=build/native RUNS=5 by default)
# Needs about 1 GiB free in TMPDIR for the generated file, which it removes at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build/native}
runs=${RUNS:-5}
python=/usr/bin/python3  # Debian's python3-crcmod is installed for the system interpreter
work=$(mktemp -d "${TMPDIR:-/tmp}/quilmar-related.XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake --preset native -B "$build" >/dev/null
cmake --build "$build" --target related_file_bench >/dev/null

file=$work/random-1GiB.bin
head -c 1G /dev/urandom >"$file"
cat "$file" >/dev/null
"$build/bench/related_file_bench" "$file" "$runs" | tee "$work/related.out"

# The independent check: crcmod over the same file, for the values it has a model of.
"$python" - "$file" "$work/related.out" <<'PYTHON'
import sys
import crcmod.predefined

path, report = sys.argv[1], sys.argv[2]
models = {"CRC-32/MPEG-2": "crc-32-mpeg", "CRC-32/BZIP2": "crc-32-bzip2",
          "CRC-32/ISO-HDLC": "crc-32", "CRC-32/JAMCRC": "jamcrc"}
crcs = {name: crcmod.predefined.Crc(model) for name, model in models.items()}
with open(path, "rb") as f:
    while chunk := f.read(1 << 20):
        for crc in crcs.values():
            crc.update(chunk)
shown = {}
for line in open(report):
    value, _, name = line.rstrip("\n").partition("  ")
    shown[name] = value
for name, crc in crcs.items():
    if shown.get(name) != f"{crc.crcValue:08X}":
        sys.exit(f"{name}: {shown.get(name)}, crcmod {crc.crcValue:08X}")
print("crcmod agrees on " + ", ".join(crcs))
PYTHON
