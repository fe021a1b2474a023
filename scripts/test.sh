#!/usr/bin/env bash
# Sets up the machine, builds the three presets and runs every test: the native tests, then the
# Windows tests under Wine. The 32-bit Windows build is compiled only (32-bit Wine cannot run here).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/check-format.sh

for preset in native windows-x64 windows-x86; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done

ctest --preset native
# The Windows tests open real windows and message boxes: they get a virtual X display of their own.
windows_start=$SECONDS
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" ctest --preset windows-x64
echo "windows-x64 ctest time: $((SECONDS - windows_start)) s"
