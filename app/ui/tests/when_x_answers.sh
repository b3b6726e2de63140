#!/usr/bin/env bash
# Runs a command once the X server that DISPLAY names answers a client, so that a window test
# never starts its program on a server that cannot take it yet (a program that cannot open its
# display ends at once). A server that does not answer within the deadline fails the run with a
# message that says so.
#   when_x_answers.sh COMMAND [ARGUMENT...]
set -euo pipefail
deadline=$((SECONDS + 60))
until xdotool getdisplaygeometry > /dev/null 2>&1; do
  if ((SECONDS >= deadline)); then
    echo "FAIL the X server \"${DISPLAY:-}\" does not answer" >&2
    exit 1
  fi
  sleep 0.1
done
exec "$@"
