#!/usr/bin/env bash
# Runs the real program on an X server of its own (run under on_x_server.sh, screen 1280 x 1024) against
# the simulated spectrometers, and works its menus and tool bar with the mouse as a user does:
# Tools > Language... opens the language dialog; with two graph windows, Window > Cascade and
# Window > Tile arrange them; the tool bar shows the hot image of the button under the mouse;
# File > Exit ends the program. Screenshots (PNG) stay in the output folder.
#   ui_menus_test.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail
source "$(dirname "$0")/ui_session.sh"

main='^Sorvanta - '
# The menu bar's drop-downs, opened with a click on their titles, and the region that each one's
# white list covers once open (the Adwaita theme's layout).
open_menu() {
  local region
  case $1 in
    File) region=110,30,200,170 ;;
    Tools) region=60,28,170,48 ;;
    Window) region=100,28,200,72 ;;
  esac
  click "$main" "menu=$1"
  expect_screen "$1-menu" 20 "drop-down:$region:255,255,255:0.6"
}
# An entry of the open drop-down, by its text.
choose() { click "$main" "menu=$1"; }
# The captions of two graph windows: the active one (blue) in front, 24 pixels down (cascaded),
# or at the top of the lower half (tiled).
front_caption="front-caption:20%,123,80%,138:10,36,106"
lower_caption="lower-caption:20%,551,80%,561:10,36,106"

start_program
waitwin '^Sorvanta - Sorvanta1$'

# Tools > Language...: the dialog opens (a greyed entry would open nothing); Escape cancels it.
open_menu Tools
choose Language...
waitwin '^Select Language$'
shot language
xdotool key Escape
gone '^Select Language$' 15 || fail "the language dialog stays open"
echo "ok   Tools > Language... opens the language dialog"

# The tool bar: the save button under the mouse shows its hot image (lighter blue), and its
# normal image again once the mouse has left.
click "$main" tool=20003 --point
expect_screen hot-button 20 "hot-save:136,40,176,80:86,124,214:0.15" "no-normal-save:136,40,176,80:30,80,200:<0.01"
xdotool mousemove 640 600
expect_screen normal-button 20 "normal-save:136,40,176,80:30,80,200:0.15" "no-hot-save:136,40,176,80:86,124,214:<0.01"

# A second graph window, tiled with the first; Window > Cascade, then Window > Tile.
xdotool key ctrl+n
waitwin '^Sorvanta - Sorvanta2$'
expect_screen tiled 20 "$lower_caption:0.9" "$front_caption:<0.01"
open_menu Window
choose Cascade
expect_screen cascaded 20 "$front_caption:0.9" "$lower_caption:<0.01"
open_menu Window
choose Tile
expect_screen tiled-again 20 "$lower_caption:0.9" "$front_caption:<0.01"

# File > Exit: the program ends by itself, without an error.
open_menu File
choose Exit
ends_by_itself "File > Exit"
