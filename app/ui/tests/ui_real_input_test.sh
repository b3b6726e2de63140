#!/usr/bin/env bash
# Starts the program once on an X server of its own (run under on_x_server.sh, screen 1280 x
# 1024) and works its windows with a person's input through the X server (real_input.py): after
# every action its windows must answer a _NET_WM_PING within 100 ms of a client of the test's own
# (fair_ping.py); at the end, with the device no longer answering, File > Exit must end it within a
# few seconds, with status 0. The program writes its window tree on request (SORVANTA_WINDOW_TREE,
# which ui_session.sh sets), from which the test finds the controls. Under wine (PROGRAM_LAUNCHER)
# the program is the one over the test spectrometer. PART names a part of the session where its
# parts run as tests of their own (real_input.py --part: the program ends after each).
#   ui_real_input_test.sh PROGRAM OUTPUT_FOLDER WINDOW_PING [PART]
set -euo pipefail
source "$(dirname "$0")/ui_session.sh"
ping_tool=$3
part=${4:-all}
# A device whose shortest integration time is 3 ms, as the test spectrometer's under wine: typed
# digit by digit, the first digit of "20" is a time that it refuses.
export BVX_SIM_MIN_INTEGRATION_US=3000
# What makes the device stop answering (real_input.py): the simulated device's control file, the
# test spectrometer's hold file under wine.
device_control=$out/device-control
export BVX_SIM_CONTROL=$device_control SORVANTA_TEST_HOLD_FILE=$device_control
# A Windows program is told the file by its Windows name (wine's drive Z: is the root folder); the
# test reads it by the Linux one.
[[ -z ${PROGRAM_LAUNCHER:-} ]] || SORVANTA_TEST_HOLD_FILE=Z:${device_control//\//\\}

start_program
status=0
python3 "$here/real_input.py" --pid "$pid" --tree "$tree" --ping "$ping_tool" --device-control "$device_control" \
  --part "$part" ||
  status=$?
shot last
((status == 0)) || fail "the program did not take a person's input as it should (the last screen: last.png)"
ends_by_itself "File > Exit"
