#!/usr/bin/env bash
# Starts the real program with a display that no X server serves: it must end at once with a
# message that names the display and the exit status for it, not with a toolkit error.
#   ui_no_display_test.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail
program=$1
out=$2
rm -rf "$out"
mkdir -p "$out/appdata"
status=0
APPDATA=$out/appdata DISPLAY=:65534 WAYLAND_DISPLAY= "$program" > "$out/program.log" 2>&1 || status=$?
cat "$out/program.log"
fail() { echo "FAIL $*"; exit 1; }
[[ $status == 2 ]] || fail "the exit status is $status, not 2"
grep -q 'sorvanta: cannot open the display ":65534"' "$out/program.log" || fail "no message names the display"
if grep -E "Gtk-ERROR|Gtk-CRITICAL" "$out/program.log"; then fail "the toolkit failed instead"; fi
echo "1 passed, 0 failed"
