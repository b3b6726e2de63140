#!/usr/bin/env bash
# Starts the program once under a window manager (openbox) on an X server of its own (run under
# on_x_server.sh, screen 1280 x 1024) and works what the window manager takes part in with a person's
# input (window_manager_input.py): the main window maximised, restored and made small, and the
# progress windows of a tool's wait in the main window, of Set Automatically and of a take while
# the graph, a tool or the title bars of the other windows are clicked. The other window tests run
# without a window manager: there a window is placed where it asks to be, and takes the keyboard
# only when it is given it. PART "tool-waits" works the tools' waits alone, as a program over the
# test spectrometer (under wine, PROGRAM_LAUNCHER, in a prefix whose windows the window manager
# looks after) can. WINDOWS "unmanaged": the same without a window manager, for a program under
# wine in a prefix that leaves its windows to wine, as the other window tests run it.
#   ui_window_manager_test.sh PROGRAM OUTPUT_FOLDER WINDOW_PING WINDOW_STACK [PART [WINDOWS]]
set -euo pipefail
source "$(dirname "$0")/ui_session.sh"
ping_tool=$3
stack_tool=$4
part=${5:-all}
windows=${6:-managed}
# No light reaches the detector: Set Automatically raises the time to seconds and waits for them.
control=$out/simulation.txt
echo "lamp=off" > "$control"
export BVX_SIM_CONTROL=$control
# The test spectrometer holds its reads while this file exists (its Windows name under wine).
if [[ -n ${PROGRAM_LAUNCHER:-} ]]; then
  control=$out/device-hold
  export SORVANTA_TEST_HOLD_FILE=Z:${control//\//\\}
fi

wm=
unmanaged=()
if [[ $windows == unmanaged ]]; then
  unmanaged=(--unmanaged)
else
  # openbox with its own settings, none of the machine's or a person's.
  XDG_CONFIG_HOME=$out/config XDG_CACHE_HOME=$out/cache openbox --sm-disable > "$out/openbox.log" 2>&1 &
  wm=$!
  trap 'kill $wm 2>/dev/null || true' EXIT
  # The window manager has started once it names its window on the root window (within 20 s).
  end=$(deadline 20)
  until xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; do
    kill -0 "$wm" 2> /dev/null || fail "openbox ended: $(cat "$out/openbox.log")"
    ((SECONDS < end)) || fail "openbox did not start"
    sleep 0.2
  done
fi

start_program
trap 'kill $pid $wm 2>/dev/null || true' EXIT
status=0
python3 "$here/window_manager_input.py" --pid "$pid" --tree "$tree" --ping "$ping_tool" --stack "$stack_tool" \
  --log "$out/program.log" --device-control "$control" --part "$part" "${unmanaged[@]}" || status=$?
shot last
((status == 0)) || fail "the program did not take a person's input under a window manager as it should (the last screen: last.png)"
end_program
[[ -z $wm ]] || kill "$wm" 2> /dev/null || true
