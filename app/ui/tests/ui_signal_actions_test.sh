#!/usr/bin/env bash
# Starts the program without a Java runtime (over the test spectrometer) as a user's shell starts
# it, the signal of a write beyond the file-size limit left to its default action: once its main
# window shows, that signal must be among those that it ignores, so that a save past the limit fails
# and says so instead of ending the program with every unsaved window. (Over the driver, the Java
# runtime's own handler of that signal would hide a program that does not ignore it.)
#   ui_signal_actions_test.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail
source "$(dirname "$0")/ui_session.sh"
file_size_limit_kib=unlimited
start_program
waitwin '^Sorvanta - Sorvanta1$' 60
# SigIgn: the ignored signals, a hexadecimal mask whose bit N-1 is signal N.
ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$pid/status")
xfsz=$(kill -l XFSZ)
(((16#$ignored >> (xfsz - 1)) & 1)) || fail "the program does not ignore SIGXFSZ (SigIgn: $ignored)"
echo "ok   the program ignores SIGXFSZ (SigIgn: $ignored)"
end_program
