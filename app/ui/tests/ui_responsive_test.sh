#!/usr/bin/env bash
# Runs the real program on an X server of its own (run under xvfb-run, screen 1280 x 1024) against
# the simulated spectrometer, and asks its windows again and again, about every 20 ms, whether
# they answer (a _NET_WM_PING round trip through the window_ping program given) while it waits
# for spectra: a take of the measurement wizard's dark page at 9 s of integration, cancelled in its
# progress window and then taken to the end, and the search of "Set Automatically ..." with the
# lamp's light blocked, cancelled in its progress window. The longest round trip of each is
# printed; the run fails when a window did not answer within 300 ms (the program answers within a
# few milliseconds between two slices of 20 ms of waiting; the deadline leaves room for a busy
# machine, while a wait that held the windows up for the half second before its progress window
# showed fails it).
#   ui_responsive_test.sh PROGRAM OUTPUT_FOLDER WINDOW_PING
set -euo pipefail
source "$(dirname "$0")/ui_session.sh"
control=$out/simulation.txt
: > "$control"
export BVX_SIM_CONTROL=$control
ping_tool=$3
deadline_ms=300

# Replaces the text of the field at the offset inside the named window.
typein() {
  clickin "$1" "$2" "$3" 3
  xdotool type --delay 20 "$4"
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
ping_once() { "$ping_tool" --timeout 1000 --pid "$pid" 2> /dev/null | sed "s/^/$(date +%s%3N) /" >> "$pings" || true; }
# A click that starts a wait, followed at once by a ping, which reaches the program right behind
# the click: a program that waits without answering its windows keeps it waiting from the start.
click_and_ping() {
  clickin "$@"
  ping_once
}
# Stops the pings and judges them: the longest round trip is printed, and the run fails when a
# window did not answer within the deadline. A window that closed while it was asked (its title
# can no longer be read) had nothing left to answer for.
judge_pings() {
  touch "$out/stop-pings"
  wait "$pinger"
  local answers longest
  answers=$(grep -c ' answered in ' "$pings" || true)
  ((answers > 0)) || fail "$1: no window answered a ping"
  longest=$(awk '/ answered in / { if ($(NF - 1) > m) m = $(NF - 1) } END { printf "%.1f", m }' "$pings")
  echo "ok   $1: $answers pings answered, the longest in $longest ms"
  if grep -v '"" did not answer' "$pings" | grep -q 'did not answer' ||
    awk -v d="$deadline_ms" '/ answered in / && $(NF - 1) > d { found = 1 } END { exit !found }' "$pings"; then
    grep -E '[^"]" did not answer|answered in [0-9]{3,}' "$pings" | head -5
    fail "$1: a window did not answer within $deadline_ms ms"
  fi
}

start_program

waitwin '^Sorvanta - Sorvanta1$'
# Absorbance without a reference opens the wizard; its scan page takes 9000 ms and 1 scan.
xdotool mousemove 427 58 click 1
waitwin '^Configure Integration Time$'
typein '^Configure Integration Time$' 177 54 9000
typein '^Configure Integration Time$' 114 206 1
xdotool key Return
waitwin '^Take Dark Spectrum$'

# A take waits for the next spectrum, seconds away: after half a second its progress window
# shows ("Sorvanta"); its Cancel ends the take at once.
start_pings take-cancelled
click_and_ping '^Take Dark Spectrum$' 50 128
waitwin '^Sorvanta$' 15
sleep 1
clickin '^Sorvanta$' -64 -26
gone '^Sorvanta$' 10 || fail "the take's Cancel did not end it"
judge_pings "a take, cancelled"

# Taken to the end: the progress window goes when the spectrum has come.
start_pings take
click_and_ping '^Take Dark Spectrum$' 50 128
waitwin '^Sorvanta$' 15
gone '^Sorvanta$' 40 || fail "the take did not end"
judge_pings "a take"

# Back to the scan page; with the lamp's light blocked the search raises the time to 5 s, and
# shows its progress while it waits; its Cancel ends the search without a message.
clickin '^Take Dark Spectrum$' 240 -29
waitwin '^Configure Integration Time$'
echo "lamp=off" > "$control"
start_pings search
click_and_ping '^Configure Integration Time$' 415 54
waitwin '^Sorvanta$' 15
sleep 1
clickin '^Sorvanta$' -64 -26
gone '^Sorvanta$' 10 || fail "the search's Cancel did not end it"
judge_pings "Set Automatically, cancelled"
sleep 0.5
appears '^Sorvanta$' 1 && fail "a cancelled search said it failed"

end_program
