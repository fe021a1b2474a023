#!/bin/sh
# Makes the prefix of the 150 % display scale ($WINEPREFIX): a copy of the first prefix, made
# ready and left by its Wine server, whose display then has 144 DPI.
# Usage: make_144dpi_prefix.sh WINE_RUN FIRST_PREFIX
set -eu
wine_run=$1 first=$2
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    WINEPREFIX=$first /usr/lib/wine/wineserver --wait
    rm -rf "$WINEPREFIX"
    cp -a "$first" "$WINEPREFIX"
fi
exec "$(dirname "$0")/set_prefix_value.sh" "$wine_run" 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD 0x90
