#!/bin/sh
# Starts and stops the wine server of a prefix whose tests run side by side ($WINEPREFIX), as the
# prefix's fixture and its cleanup.
# A server that a test program starts keeps that test's standard error, and so do the system
# programs started with it (services.exe, winedevice.exe, plugplay.exe, rpcss.exe...). They live
# as long as any program of the prefix runs, and ctest ends a test only once nothing holds its
# output: the test that happened to start them ended with the last test of the prefix, and timed
# out whenever another one hung. Started here they write to LOG, and stay until the stop.
#   wine_server.sh start WINE WINESERVER LOG
#   wine_server.sh stop WINESERVER LOG
# The stop fails, naming them, if any of the prefix's wine processes holds an output other than
# LOG: one left behind by a test, or a program that a test started and the server kept.
set -eu
action=$1
shift
if [ "$action" = start ]; then
  wine=$1
  shift
fi
wineserver=$1 log=$2

# "PID COMMAND" of each process of wine's (its loader or its server) in the prefix.
prefix_processes() {
  wine_folder=$(dirname "$(readlink -f "$wineserver")")
  find /proc/[0-9]*/exe -maxdepth 0 -lname "$wine_folder/*" 2> /dev/null | while read -r exe; do
    pid=${exe#/proc/}
    pid=${pid%/exe}
    grep -qzxF "WINEPREFIX=$WINEPREFIX" "/proc/$pid/environ" 2> /dev/null || continue
    printf '%s %s\n' "$pid" "$(tr '\0' ' ' < "/proc/$pid/cmdline" 2> /dev/null)"
  done
}

# Ends the server and every program of the prefix; the server saves the registry first.
stop_server() {
  "$wineserver" -k 2> /dev/null || :
  "$wineserver" -w
}

case $action in
  start)
    # A server of an earlier run that never reached its stop, or the one that made the prefix and
    # is still ending, would go on holding what it holds.
    stop_server
    # The server, and the system programs, which the first program of the prefix would start.
    if ! { "$wineserver" --persistent && "$wine" wineboot; } > "$log" 2>&1; then
      cat "$log"
      exit 1
    fi
    ;;
  stop)
    log=$(readlink -f "$log")
    held=false
    processes=$(prefix_processes)
    while read -r pid command; do
      for fd in 1 2; do
        output=$(readlink "/proc/$pid/fd/$fd" 2> /dev/null) || continue
        if [ "$output" != "$log" ] && [ "$output" != /dev/null ]; then
          printf '%s\n' "wine_server.sh: $command (process $pid) outlived its test, holding its output: $output"
          held=true
          break
        fi
      done
    done << EOF
$processes
EOF
    stop_server
    if $held; then
      exit 1
    fi
    ;;
  *)
    echo "wine_server.sh: start or stop, not \"$action\"" >&2
    exit 2
    ;;
esac
