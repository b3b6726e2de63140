#!/usr/bin/env bash
# The Windows program's first start in the wine prefix that WINEPREFIX names, made afresh as the
# tests' own set-up (PREFIX_SETUP, given WINE64) makes one, on an X server of its own
# (on_x_server.sh) with PROGRAM_LAUNCHER naming wine: the set-up must end with nothing of wine's
# left running in the prefix, and the program must then show its main window with the tool bar's
# tools in its window tree within the deadline, and report no failed check of the toolkit, whichever
# check it is, neither before nor after its window shows.
#   ui_windows_first_start_test.sh PROGRAM OUTPUT_FOLDER WINE64 PREFIX_SETUP
# A server that the set-up left running kept the desktop that wine began there without a display:
# the program, started on it, drew with no graphics driver (59 times "Could not replace the old
# bitmap" from its tool bar's Realize, no window for minutes), about every second time; the second
# start was clean. And wine waits at most five minutes for the making of a new prefix, then goes
# on: under emulation on a busy machine the making took 3 to 12 minutes, and a program started
# before it ended could not load kernel32.dll.
set -euo pipefail
source "$(dirname "$0")/ui_session.sh"
wine64=$3 setup=$4
wineserver=$(dirname "$wine64")/wineserver

# Afresh at each run. (In the virtual machine the folder is a mount point of its own.)
mkdir -p "$WINEPREFIX"
find "$WINEPREFIX" -mindepth 1 -maxdepth 1 -exec rm -rf {} +
# Made as the fixtures of the other tests make theirs, without a display. What wine says goes to a
# file: a pipe would stay open for as long as any of wine's processes holds it, and so wait for
# them itself.
made=$SECONDS
env -u DISPLAY "$setup" "$wine64" > "$out/prefix.log" 2>&1 || {
  cat "$out/prefix.log"
  fail "the prefix could not be made"
}
echo "the prefix was made in $((SECONDS - made)) s"
# (Ends the server that it finds.)
if "$wineserver" -k 2> /dev/null; then
  fail "the set-up ended while wine still ran in the prefix"
fi

begun=$SECONDS
start_program
# Also a run that fails leaves nothing of wine's in the prefix that the next run removes.
trap 'kill $pid 2> /dev/null || true; "$wineserver" -k 2> /dev/null || true' EXIT
# The window tree with the main window's tool bar in it, asked for until the program writes it.
tools_in_tree() {
  ended && fail "the program ended at its first start: $(tail -n 5 "$out/program.log")"
  if [[ -s $tree ]] && (($(grep -c '^tool' "$tree") >= 17)); then
    return 0
  fi
  rm -f "$tree"
  : > "$tree.request"
  return 1
}
if ! within 40 tools_in_tree; then
  no_toolkit_failures
  fail "no window tree with the tool bar within $((40 * slower * busy)) s of the start"
fi
echo "ok   the window tree shows the tool bar $((SECONDS - begun)) s after the start"
end_program
# Nothing of wine's stays in the prefix, which the next run makes again.
"$wineserver" -k 2> /dev/null || true
