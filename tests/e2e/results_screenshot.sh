#!/usr/bin/env bash
# Starts the Checker under Wine on the current X display with a folder of a few files, waits until the results window has read them all, saves a screenshot of it,
# then closes the Checker with Esc and checks that the program ended with exit code 0.
# Usage: results_screenshot.sh WINE_RUN CHECKER_EXE OUTPUT_PNG
set -euo pipefail
. "$(dirname "$0")/end_after_esc.sh"
wine_run=$1 checker=$2 output=$3
mkdir -p "$(dirname "$output")"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
release=$folder/发布
mkdir -p "$release/固件 ✓" "$release/docs"
printf 123456789 >"$release/digits.bin"
printf a >"$release/固件 ✓/bootloader.bin"
printf ':0400000001020304F2\n:00000001FF\n' >"$release/固件 ✓/application.hex"
printf 'Release notes\n' >"$release/docs/说明.txt"

"$wine_run" "$checker" "Z:${release//\//\\}" &
checker_pid=$!
results=$(timeout 60 xdotool search --sync --onlyvisible --name 'CRC-32/MPEG-2 校验结果' | head -n 1)
# Four small files: read long before this.
sleep 2

eval "$(xdotool getwindowgeometry --shell "$results")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$output"
echo "screenshot: $output"

# Esc closes the results window; then the main window, which ends the program.
timeout 20 xdotool windowfocus --sync "$results"
xdotool key Escape
# The main window's title names the program; the results window's does not.
main=$(timeout 20 xdotool search --onlyvisible --name 'QuilmarCRC32' | head -n 1)
timeout 20 xdotool windowfocus --sync "$main"
end_after_esc "$checker_pid" "$main"
