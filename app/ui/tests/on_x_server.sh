#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb, one screen of 1280 x 1024 at 24 bits), started
# for it and ended after it; the server's own messages go to the log file.
#   on_x_server.sh LOG_FILE COMMAND [ARGUMENT...]
# The server picks a free display number itself and names it once it takes clients (-displayfd),
# so that many window tests can start their servers at the same moment: xvfb-run -a chose a number
# by the lock files that it saw and then started the server, and two chosen at once could be the
# same, the second server failing. The server takes only clients that hold its cookie, and does not
# reset when its last client leaves (the screenshots' clients come and go all the time). One that
# does not take clients within the deadline fails the run with a message that says so.
set -euo pipefail
log=$1
shift

private=$(mktemp -d)
server= command=
# The command (once it runs) and the server end with the run, also when it is stopped.
ended() {
  local process
  for process in $command $server; do
    kill "$process" 2> /dev/null || true
    wait "$process" 2> /dev/null || true
  done
  rm -rf "$private"
}
trap ended EXIT
trap 'exit 143' TERM INT

# The cookie, for whatever display number the server takes: an entry of xauth's whose family,
# address and number are left open (its numeric form, as `xauth nlist` writes one).
export XAUTHORITY=$private/Xauthority
: > "$XAUTHORITY"
: > "$private/display"
protocol=$(printf MIT-MAGIC-COOKIE-1 | od -An -tx1 | tr -d ' \n')
echo "ffff 0000  0000  0012 $protocol 0010 $(mcookie)" | xauth -q nmerge -

Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -screen 0 1280x1024x24 -noreset \
  3> "$private/display" > "$log" 2>&1 &
server=$!
# A whole line: the server writes the number once it takes clients.
# A slower machine (emulated) names how many times slower in BVX_TIME_FACTOR.
seconds=$((60 * ${BVX_TIME_FACTOR:-1}))
deadline=$((SECONDS + seconds))
until read -r number < "$private/display"; do
  if ! kill -0 "$server" 2> /dev/null; then
    echo "FAIL the X server ended at its start: $(cat "$log")" >&2
    exit 1
  fi
  if ((SECONDS >= deadline)); then
    echo "FAIL the X server took no clients within $seconds s" >&2
    exit 1
  fi
  sleep 0.05
done
export DISPLAY=:$number
"$@" &
command=$!
status=0
wait "$command" || status=$?
command=
exit "$status"
