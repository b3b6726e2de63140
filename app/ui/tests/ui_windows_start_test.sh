#!/usr/bin/env bash
# Runs the Windows program under wine (PROGRAM_LAUNCHER) on an X server of its own (run under
# on_x_server.sh, screen 1280 x 1024) where no Java runtime can be found, and looks at what it
# shows: the bridge's message box "Cannot create JVM. return code = -1", then the splash, then the
# main window without a graph window and with New disabled; Help > About opens the about box, and
# File > Exit ends the program. Screenshots (PNG) stay in the output folder.
#   ui_windows_start_test.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail
source "$(dirname "$0")/ui_session.sh"

# No window manager runs here, so wine's windows take the keyboard only when they are given the
# focus, and clicks on the titles of the menu bar are not taken reliably: the keys are used.

# Answers the window of this name with Return, again while it stays open (a key can come before
# the window takes keys).
#   answer NAME
answer() {
  local attempt
  for attempt in 1 2 3 4 5; do
    xdotool search --onlyvisible --name "$1" windowfocus --sync key Return 2> /dev/null || true
    gone "$1" 10 && return 0
  done
  fail "the window $1 stays open"
}
# Opens a drop-down of the menu bar with Alt and the title's letter, and waits until it shows with
# its first entry selected (blue) between the two x coordinates.
#   open_menu NAME LETTER X0,X1
open_menu() {
  local x0=${3%,*} x1=${3#*,}
  xdotool search --onlyvisible --name '^Sorvanta$' windowfocus --sync key "alt+$2"
  expect_screen "$1" 20 "first-entry:$x0,40,$x1,54:48,150,250:0.7:2"
}

# Wine's trace of message boxes is the one place where the box's text can be read; everything
# else stays quiet.
export WINEDEBUG=-all,trace+msgbox
# Started from another folder than the program's: the splash and the texts come from beside it.
start_program

waitwin '^Error$' 60
shot message
check "$out/message.ppm"
grep -q 'Cannot create JVM\. return code = -1' "$out/program.log" ||
  fail "the message box does not say that the JVM cannot be created"
echo "ok   the message box says: Cannot create JVM. return code = -1"
answer '^Error$'

# The splash (420 x 240, centred): its dark blue ground and its rainbow band.
expect_screen splash 20 \
  "splash-ground:45%,40%,55%,43%:22,36,80:0.5:30" \
  "splash-band:59%,53.5%,65%,54.5%:255,0,0:0.8:40"

# The main window after the splash: its title names no graph window, its area is empty, and of
# the first two tool bar buttons New shows its disabled image and Open its normal one.
waitwin '^Sorvanta$'
expect_screen main 20 \
  "empty-area:10%,20%,90%,80%:128,128,128:0.99" \
  "new-disabled:5,45,50,90:171,171,171:0.02:4" \
  "no-new-enabled:5,45,50,90:30,80,200:<0.001:20" \
  "open-enabled:60,45,105,90:225,180,50:0.2"
if xdotool search --name '^Sorvanta - ' > /dev/null 2>&1; then
  fail "a graph window opened without a spectrometer"
fi
echo "ok   the main window has no graph window and New is disabled"

# Help > About Sorvanta...: the about box (its version, from the program's resource, in the shot).
open_menu help-menu h 35,150
xdotool key a
waitwin '^About Sorvanta$'
shot about
check "$out/about.ppm"
answer '^About Sorvanta$'
echo "ok   Help > About opens the about box"

# File > Exit: the program ends by itself, without an error.
open_menu file-menu f 5,110
xdotool key x
ends_by_itself "File > Exit"
