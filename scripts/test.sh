#!/usr/bin/env bash
# Sets up the machine, builds the three presets and runs every test: the native tests, then the
# Windows tests under Wine, 64-bit and 32-bit. Each Windows build tree keeps the screenshot of its
# own Checker: build/windows-x64/e2e/checker.png and build/windows-x86/e2e/checker.png.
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
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" ctest --preset windows-x64
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" ctest --preset windows-x86
