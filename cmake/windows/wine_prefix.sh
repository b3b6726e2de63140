#!/bin/sh
# Makes the private wine prefix of a Windows build tree ($WINEPREFIX) ready for its tests: wine's
# first start; no crash dialog, so that a program that crashes ends instead of waiting in the
# dialog for a click; and windows that no window manager looks after, since the tests' X servers
# run none (wine would wait for one, up to 2 s each time a window is hidden), unless the prefix is
# for the tests that start one (managed); and wine's own fonts
# (the package fonts-wine) in the prefix's font folder, where this wine finds them (it looks for
# them as "<data folder>\../fonts", which it cannot open). Without Tahoma, the face of the
# dialogs' font, wine draws a Linux font in its place, wider than it measures it: the labels of
# radio buttons came out cut.
# The script ends once the prefix's wine server has ended (WINE's wineserver, beside it), which it
# does when all of wine's processes in the prefix have ended. A server left running keeps its
# desktop, which wine began here without a display: a program started on it at once, as the first
# window test is, drew with no graphics driver ("Could not replace the old bitmap" from its tool
# bar, no window for minutes) where a second start was clean. And wine waits at most five minutes
# for the making of a new prefix, then goes on as if it were done: under emulation on a busy
# machine the making took 3 to 12 minutes, and a program started then could not load kernel32.dll.
# A prefix made ready carries a mark of this script and of the wine it was made with, and is then
# left as it is: the three wine starts take a minute under emulation, where the prefixes are
# copies of one made once per machine (scripts/vm32-wineprefix.sh).
#   wine_prefix.sh WINE [managed]
set -e
managed=N
[ "${2:-}" = managed ] && managed=Y
mark="$(sha256sum < "$0" | cut -c1-12) $("$1" --version) managed=$managed"
[ "$(cat "$WINEPREFIX/.made-ready" 2> /dev/null)" = "$mark" ] && exit 0
"$1" wineboot --init
"$1" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f > /dev/null
"$1" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d $managed /f > /dev/null
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
"$(dirname "$1")/wineserver" -w
echo "$mark" > "$WINEPREFIX/.made-ready"
