#!/usr/bin/env bash
# Sets up this machine, builds the Checker for Windows and starts it under Wine: on the user's
# display when DISPLAY is set, or else on a virtual display, where it runs a few seconds, saves a
# screenshot, says where, and closes the program again.
# Usage: run.sh [windows-x64|windows-x86]   (the 64-bit Checker by default)
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-windows-x64}
case $preset in
windows-x64 | windows-x86) ;;
*)
    echo "usage: $0 [windows-x64|windows-x86]" >&2
    exit 2
    ;;
esac

bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target QuilmarCRC32

run_dir=$PWD/build/$preset/run
checker=$PWD/build/$preset/ui/QuilmarCRC32.exe
export WINEPREFIX=$run_dir/wineprefix
mkdir -p "$run_dir"

if [ -n "${DISPLAY:-}" ]; then
    exec cmake/wine-run "$checker"
fi

screenshot=$run_dir/checker.png
# Everything of Wine starts inside the virtual display: a Wine session started without one would
# keep its windows off any display. With no window manager there, Wine draws the title bar.
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" bash -c '
    set -euo pipefail
    cmake/wine-run reg add "HKCU\\Software\\Wine\\X11 Driver" /v Decorated /t REG_SZ /d N /f \
        >/dev/null
    cmake/wine-run "$1" &
    checker_pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name QuilmarCRC32 | head -n 1)
    xdotool windowfocus --sync "$window"
    sleep 3
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
    xdotool key Escape
    wait "$checker_pid"
' run-checker "$checker" "$screenshot"
echo "No display: the Checker ran on a virtual one. Screenshot: $screenshot"
