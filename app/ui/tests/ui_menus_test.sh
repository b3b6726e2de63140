#!/usr/bin/env bash
# Runs the real program on an X server of its own (run under xvfb-run, screen 1280 x 1024) against
# the simulated spectrometers, and works its menus and tool bar with the mouse as a user does:
# Tools > Language... opens the language dialog; with two graph windows, Window > Cascade and
# Window > Tile arrange them; the tool bar shows the hot image of the button under the mouse;
# File > Exit ends the program. Screenshots (PNG) stay in the output folder.
#   ui_menus_test.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail
source "$(dirname "$0")/ui_session.sh"

# The menu bar's drop-downs (the Adwaita theme's layout): where each opens, the region its white
# list covers once open, and its entries.
open_menu() {
  local x region
  case $1 in
    file) x=20 region=110,30,200,170 ;;
    tools) x=62 region=60,28,170,48 ;;
    window) x=122 region=100,28,200,72 ;;
  esac
  xdotool mousemove "$x" 12 click 1
  expect_screen "$1-menu" 20 "drop-down:$region:255,255,255:0.6"
}
choose() {
  case $1 in
    language) xdotool mousemove 100 37 click 1 ;;
    cascade) xdotool mousemove 146 37 click 1 ;;
    tile) xdotool mousemove 131 62 click 1 ;;
    exit) xdotool mousemove 45 164 click 1 ;;
  esac
}
# The captions of two graph windows: the active one (blue) in front, 24 pixels down (cascaded),
# or at the top of the lower half (tiled).
front_caption="front-caption:20%,123,80%,138:10,36,106"
lower_caption="lower-caption:20%,551,80%,561:10,36,106"

start_program
waitwin '^Sorvanta - Sorvanta1$'

# Tools > Language...: the dialog opens (a greyed entry would open nothing); Escape cancels it.
open_menu tools
choose language
waitwin '^Select Language$'
shot language
xdotool key Escape
gone '^Select Language$' 15 || fail "the language dialog stays open"
echo "ok   Tools > Language... opens the language dialog"

# The tool bar: the save button under the mouse shows its hot image (lighter blue), and its
# normal image again once the mouse has left.
xdotool mousemove 156 58
expect_screen hot-button 20 "hot-save:136,40,176,80:86,124,214:0.15" "no-normal-save:136,40,176,80:30,80,200:<0.01"
xdotool mousemove 640 600
expect_screen normal-button 20 "normal-save:136,40,176,80:30,80,200:0.15" "no-hot-save:136,40,176,80:86,124,214:<0.01"

# A second graph window, tiled with the first; Window > Cascade, then Window > Tile.
xdotool key ctrl+n
waitwin '^Sorvanta - Sorvanta2$'
expect_screen tiled 20 "$lower_caption:0.9" "$front_caption:<0.01"
open_menu window
choose cascade
expect_screen cascaded 20 "$front_caption:0.9" "$lower_caption:<0.01"
open_menu window
choose tile
expect_screen tiled-again 20 "$lower_caption:0.9" "$front_caption:<0.01"

# File > Exit: the program ends by itself, without an error.
open_menu file
choose exit
ends_by_itself "File > Exit"
