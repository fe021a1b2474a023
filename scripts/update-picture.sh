#!/usr/bin/env bash
# Makes docs/checker.png, the picture of the Checker at the top of README.md, from the screenshot
# that the end-to-end test takes of the real program under Wine, so that the picture shows the
# window as it is: builds the 64-bit Checker, runs that test on a virtual display in code page 936
# (a Chinese system), and keeps its screenshot without metadata, so the file changes only when
# the window does.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 --target QuilmarCRC32 read_unit_text
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
    ctest --preset windows-x64 -R '^checker_e2e_screenshot(_zh_CN)?$'
mkdir -p docs
convert build/windows-x64/e2e/checker.png -strip -define png:compression-level=9 docs/checker.png
echo "picture: docs/checker.png ($(stat -c %s docs/checker.png) bytes)"
