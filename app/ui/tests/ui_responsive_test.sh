#!/usr/bin/env bash
# Runs the real program on an X server of its own (run under on_x_server.sh, screen 1280 x 1024) against
# the simulated spectrometer, and asks its windows again and again, about every 20 ms, whether
# they answer (a _NET_WM_PING round trip through the window_ping program given) while it waits
# for spectra: a take of the measurement wizard's dark page at 9 s of integration, cancelled in its
# progress window and then taken to the end, and the search of "Set Automatically ..." with the
# lamp's light blocked, cancelled in its progress window. The longest round trip of each is
# printed; the run fails when a window did not answer within 300 ms of a client of the test's own
# asked at the same moment (window_ping --answer), beyond the time that the program waited for a
# processor (the program answers within a few milliseconds between two slices of 20 ms of waiting;
# the deadline leaves room for a busy machine, while a wait that held the windows up for the half
# second before its progress window showed fails it).
#   ui_responsive_test.sh PROGRAM OUTPUT_FOLDER WINDOW_PING
set -euo pipefail
source "$(dirname "$0")/ui_session.sh"
control=$out/simulation.txt
# The lamp is off and seeded noise makes every spectrum another: a take is told by the dark that it
# stored (at 9 s a lit spectrum's peak is the counts' limit, the same every time).
echo "lamp=off" > "$control"
export BVX_SIM_CONTROL=$control BVX_SIM_NOISE=7
ping_tool=$3
deadline_ms=300

# The measurement wizard's pages and the progress window of a wait, and the controls clicked there.
scan_page='^Configure Integration Time$' dark_page='^Take Dark Spectrum$' progress='^Sorvanta$'
integration=id=1064 average=id=1068 set_automatically=id=1067 take_dark=id=1075 back=id=1048 cancel=id=5101

# Replaces the text of the field of the named window.
#   typein WINDOW FIELD TEXT
typein() {
  click "$1" "$2" --clicks 3
  xdotool type --delay 20 "$3"
}

# Asks every window of the program, one after the other and about every 20 ms, until judge_pings
# or the program's end; each line of the log (NAME.pings) gives the time in milliseconds, then the window
# and its round trip, or that it did not answer.
start_pings() {
  pings=$out/$1.pings
  : > "$pings"
  rm -f "$out/stop-pings"
  (
    until [[ -e $out/stop-pings ]] || ! kill -0 "$pid" 2> /dev/null; do
      ping_once
      sleep 0.02
    done
  ) &
  pinger=$!
}
ping_once() {
  "$ping_tool" --timeout "$deadline_ms" --reference "$reference" --pid "$pid" 2> /dev/null |
    sed "s/^/$(date +%s%3N) /" >> "$pings" || true
}
# A click that starts a wait, followed at once by a ping, which reaches the program right behind
# the click: a program that waits without answering its windows keeps it waiting from the start.
click_and_ping() {
  click "$@"
  ping_once
}
# Whether the program's windows answer a ping within 2 s of the reference client: a program that
# does not is held, whatever else was seen.
answers_at_all() {
  "$ping_tool" --timeout 2000 --reference "$reference" --pid "$pid" > /dev/null 2>&1
}
# The dark page's state in the program's window tree: whether its Next is enabled (a take enables
# it) and the stored dark's peak.
dark_page_state() {
  "$python" - "$here" "$tree" "$pid" "$dark_page" << 'TREE'
import sys
sys.path.insert(0, sys.argv[1])
from real_input import WIZARD_NEXT, find, process_runs, read_tree
tree = read_tree(sys.argv[2], lambda: process_runs(int(sys.argv[3])))
page = tree.top(sys.argv[4])
print(page is not None and find(page[1], WIZARD_NEXT).enabled, tree.stored_dark)
TREE
}
# No state that tells a wait ended early (the search always outlasts half a second).
no_state() { :; }
progress_or_ended() { shown_now "$progress" || [[ $("$1") != "$2" ]]; }
# Presses a button whose wait shows the progress window, until it does. STATE prints what a wait
# ended changes: a take waits for the next spectrum, and one that comes within half a second of
# the press ends it before its progress window is due, with a dark taken; the button is pressed
# again, now a whole integration time before the next spectrum. Where neither shows while the
# program answers, the press was lost: pressed again. A program that does not answer is held and fails the run, and so does a wait that
# never shows its progress window. The state before the last press stays in `pressed_at`.
#   press_for_progress WHAT WINDOW CONTROL STATE
press_for_progress() {
  local press before
  for press in 1 2 3; do
    before=$("$4")
    pressed_at=$before
    click_and_ping "$2" "$3"
    if within 15 progress_or_ended "$4" "$before"; then
      shown_now "$progress" && return 0
      echo "note $1: the wait ended before its progress window was due (a spectrum came at once); pressed again"
    elif answers_at_all; then
      echo "note $1: neither a progress window nor its end while the program answered: the click was lost; pressed again"
    else
      fail "$1: the program does not answer since its button was pressed"
    fi
  done
  fail "$1: three presses showed no progress window"
}
# Presses the button until its wait shows the progress window, and after a second there its
# Cancel. The spectrum may come meanwhile and end the wait, and its window with it, before the
# click: STATE then tells the wait done, and the button is pressed again. A progress window that
# closes while its wait goes on, and a Cancel that does not end the wait, fail the run.
#   cancel_wait WHAT WINDOW CONTROL STATE
cancel_wait() {
  local try
  for try in 1 2 3; do
    press_for_progress "$@"
    sleep 1
    if "$python" "$here/click_control.py" --pid "$pid" --tree "$tree" --seconds 5 "$progress" $cancel 2> /dev/null; then
      gone "$progress" 10 || fail "$1: its Cancel did not end it"
      return 0
    fi
    [[ $("$4") != "$pressed_at" ]] || fail "$1: its progress window closed while it waited"
    echo "note $1: the spectrum came before Cancel was clicked; pressed again"
  done
  fail "$1: three waits ended before their Cancel"
}
# Stops the pings and judges them: the longest round trip is printed, and the run fails when a
# window did not answer within the deadline. A window that closed while it was asked (its title
# can no longer be read) had nothing left to answer for.
judge_pings() {
  touch "$out/stop-pings"
  wait "$pinger"
  local answers longest
  answers=$(grep -c ' window .* answered in ' "$pings" || true)
  ((answers > 0)) || fail "$1: no window answered a ping"
  longest=$(awk '$2 == "window" && / answered in / { if ($(NF - 1) > m) m = $(NF - 1) } END { printf "%.1f", m }' \
    "$pings")
  echo "ok   $1: $answers pings answered, the longest in $longest ms"
  if grep -v '"" did not answer' "$pings" | grep -q 'did not answer'; then
    grep -B2 -E '[^"]" did not answer' "$pings" | head -9
    fail "$1: a window did not answer within $deadline_ms ms of the reference client"
  fi
}

# The client of the test's own that answers every ping at once.
"$ping_tool" --answer > "$out/reference" &
answering=$!
within 10 test -s "$out/reference" || fail "window_ping --answer made no window"
reference=$(cat "$out/reference")

start_program
trap 'kill $pid $answering 2>/dev/null || true' EXIT

waitwin '^Sorvanta - Sorvanta1$'
# Absorbance without a reference opens the wizard (its tool is enabled once the first spectrum
# came); its scan page takes 9000 ms and 1 scan.
click '^Sorvanta - ' tool=20007
waitwin "$scan_page"
typein "$scan_page" $integration 9000
typein "$scan_page" $average 1
xdotool key Return
waitwin "$dark_page"

# A take waits for the next spectrum, seconds away: after half a second its progress window
# shows; its Cancel ends the take at once.
start_pings take-cancelled
cancel_wait "a take, cancelled" "$dark_page" $take_dark dark_page_state
judge_pings "a take, cancelled"

# Taken to the end: the progress window goes when the spectrum has come.
start_pings take
press_for_progress "a take" "$dark_page" $take_dark dark_page_state
gone "$progress" 40 || fail "the take did not end"
judge_pings "a take"

# Back to the scan page; with the lamp's light blocked (and no noise that it might take for light)
# the search raises the time to 5 s, and shows its progress while it waits; its Cancel ends the
# search without a message.
click "$dark_page" $back
waitwin "$scan_page"
printf 'lamp=off\nnoise=off\n' > "$control"
start_pings search
cancel_wait "Set Automatically" "$scan_page" $set_automatically no_state
judge_pings "Set Automatically, cancelled"
sleep 0.5
appears "$progress" 1 && fail "a cancelled search said it failed"

kill "$answering"
end_program
