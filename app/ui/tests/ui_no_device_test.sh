#!/usr/bin/env bash
# Starts the program on an X server of its own (run under on_x_server.sh, screen 1280 x 1024) where no
# spectrometer can be had: its BVX_HOME holds no driver archive, so the main window shows no graph
# window. A person opens a spectrum file with File > Open and copies its curve with the tool: the
# clipboard holds it at once (real_input.py --without-device). File > Exit then ends the program.
#   ui_no_device_test.sh PROGRAM OUTPUT_FOLDER WINDOW_PING
set -euo pipefail
source "$(dirname "$0")/ui_session.sh"
ping_tool=$3
tree=$out/window-tree.txt
export SORVANTA_WINDOW_TREE=$tree
export BVX_HOME=$out/no-archives
mkdir -p "$BVX_HOME"

start_program
status=0
python3 "$here/real_input.py" --pid "$pid" --tree "$tree" --ping "$ping_tool" --without-device || status=$?
shot last
((status == 0)) || fail "the program without a device did not take a person's input as it should (last.png)"
ends_by_itself "File > Exit"
