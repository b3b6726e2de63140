#!/usr/bin/env bash
# Starts the program under a file-size limit, as a user does after `ulimit -f` in a shell (run
# under on_x_server.sh), and saves the spectrum past the limit over a file of one name and over a
# file of two names (save_past_limits.py): each save must end in a message, with the file as it was,
# while the windows go on answering; then File > Exit must end the program with status 0.
#   ui_save_limits_test.sh PROGRAM OUTPUT_FOLDER WINDOW_PING
set -euo pipefail
source "$(dirname "$0")/ui_session.sh"
ping_tool=$3
# KiB: above what the program writes besides (its settings, its window tree for the test), below a
# spectrum file of the simulated devices.
file_size_limit_kib=16

start_program
status=0
"$python" "$here/save_past_limits.py" --pid "$pid" --tree "$tree" --ping "$ping_tool" --folder "$out/saves" ||
  status=$?
shot last
((status == 0)) || fail "a save past the file-size limit did not end as it should (the last screen: last.png)"
ends_by_itself "File > Exit"
