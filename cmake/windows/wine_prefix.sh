#!/bin/sh
# Makes the private wine prefix of a Windows build tree ($WINEPREFIX) ready for its tests: wine's
# first start; no crash dialog, so that a program that crashes ends instead of waiting in the
# dialog for a click; and windows that no window manager looks after, since the tests' X servers
# run none (wine would wait for one, up to 2 s each time a window is hidden); and wine's own fonts
# (the package fonts-wine) in the prefix's font folder, where this wine finds them (it looks for
# them as "<data folder>\../fonts", which it cannot open). Without Tahoma, the face of the
# dialogs' font, wine draws a Linux font in its place, wider than it measures it: the labels of
# radio buttons came out cut.
# A prefix made ready carries a mark of this script and of the wine it was made with, and is then
# left as it is: the three wine starts take a minute under emulation, where the prefixes are
# copies of one made once per machine (scripts/vm32-wineprefix.sh).
#   wine_prefix.sh WINE
set -e
mark="$(sha256sum < "$0" | cut -c1-12) $("$1" --version)"
[ "$(cat "$WINEPREFIX/.made-ready" 2> /dev/null)" = "$mark" ] && exit 0
"$1" wineboot --init
"$1" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f > /dev/null
"$1" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f > /dev/null
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
echo "$mark" > "$WINEPREFIX/.made-ready"
