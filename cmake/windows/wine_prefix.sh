#!/bin/sh
# Makes the private wine prefix of a Windows build tree ($WINEPREFIX) ready for its tests: wine's
# first start; no crash dialog, so that a program that crashes ends instead of waiting in the
# dialog for a click; and windows that no window manager looks after, since the tests' X servers
# run none (wine would wait for one, up to 2 s each time a window is hidden).
# A prefix that does not exist yet starts as a copy of $BVX_WINEPREFIX_TEMPLATE when that names
# one (scripts/vm32-wineprefix.sh): under emulation a new prefix takes minutes.
#   wine_prefix.sh WINE
set -e
if [ -n "${BVX_WINEPREFIX_TEMPLATE:-}" ] && [ ! -e "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  cp -a "$BVX_WINEPREFIX_TEMPLATE/." "$WINEPREFIX/"
fi
"$1" wineboot --init
"$1" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f > /dev/null
"$1" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f > /dev/null
