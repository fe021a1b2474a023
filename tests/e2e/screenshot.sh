#!/usr/bin/env bash
# Starts the Checker under Wine on the current X display, types hex digits and computes with the
# X keyboard as a person would, checks that the checksum shows, saves a screenshot of the window,
# then closes it with Esc and checks that the program ended with exit code 0 (end_after_esc.sh).
# Usage: screenshot.sh WINE_RUN CHECKER_EXE READ_UNIT_TEXT_EXE OUTPUT_PNG
set -euo pipefail
. "$(dirname "$0")/end_after_esc.sh"
wine_run=$1 checker=$2 read_unit_text=$3 output=$4
result_unit=标签2
expected=376E6E7
mkdir -p "$(dirname "$output")"

"$wine_run" "$checker" &
checker_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name 'QuilmarCRC32' | head -n 1)
# Without a window manager nobody gives the window the X keyboard focus: give it ourselves.
timeout 20 xdotool windowfocus --sync "$window"
# The program sets its first focus, on the compute button, before it takes any input: the keys
# wait in its queue until then. From there Shift+Tab reaches the hex box.
xdotool key shift+Tab
xdotool type --delay 50 313233343536373839
xdotool key Tab space

# A keystroke that went astray leaves no checksum (or another one): nothing worth a picture.
deadline=$((SECONDS + 20))
while :; do
    shown=$("$wine_run" "$read_unit_text" "$result_unit" | tr -d '\r') || true
    { [ "$shown" = "$expected" ] || [ "$SECONDS" -ge "$deadline" ]; } && break
    sleep 0.2
done
if [ "$shown" != "$expected" ]; then
    echo "the result shows \"$shown\", not $expected" >&2
    # A message box may be open: end the program through its X connection, whatever it shows.
    xdotool windowkill "$window"
    wait "$checker_pid" || true
    exit 1
fi

eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$output"
echo "screenshot: $output"

end_after_esc "$checker_pid" "$window"
