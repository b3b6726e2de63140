#!/usr/bin/env bash
# Runs NUnit's console on a test assembly and ends with its verdict:
#   nunit_console.sh NUNIT_CONSOLE [options...] ASSEMBLY
# NUnit's console listens for its test agents on a thread of its own, and mono's shutdown now and
# then never ends that thread's accept (about 1 run in 70 on a busy machine, also with assemblies
# that start no JVM): the process printed its whole result and then hung until ctest's time-out.
# Once the result is printed the console has QUIT_WITHIN seconds to end; if it has not and a
# thread of it still waits in an accept, that is this hang: the process is ended and the printed
# result is the verdict. Any other process that does not end fails, with what its threads wait in.
set -uo pipefail
quit_within=${QUIT_WITHIN:-30}
output=$(mktemp)
trap 'rm -f "$output"' EXIT

"$@" > "$output" 2>&1 &
console=$!
# The result ends with the line of tests not run, after the line of the counts.
result_printed() { grep -q '^ *Not run: [0-9]*, Invalid: [0-9]*' "$output"; }
# What each thread of the console waits in, one per line.
thread_waits() {
  local task
  for task in /proc/"$console"/task/*; do
    echo "$(cat "$task/comm") $(cat "$task/wchan")"
  done 2> /dev/null
}

printed_at=
while kill -0 "$console" 2> /dev/null; do
  if [[ -z $printed_at ]] && result_printed; then
    printed_at=$SECONDS
  fi
  if [[ -n $printed_at ]] && ((SECONDS - printed_at > quit_within)); then
    break
  fi
  sleep 0.2
done

if ! kill -0 "$console" 2> /dev/null; then
  wait "$console"
  status=$?
  cat "$output"
  exit "$status"
fi

waits=$(thread_waits | sort | uniq -c)
kill -KILL "$console"
wait "$console" 2> /dev/null
cat "$output"
if ! grep -q ' inet_csk_accept$' <<< "$waits"; then
  echo "nunit_console.sh: the console printed its result but had not ended $quit_within s later; its threads waited in:"
  echo "$waits"
  exit 1
fi
echo "nunit_console.sh: the console printed its result but its listener's thread had not ended $quit_within s later (mono's shutdown); ended it"
grep -q '^Tests run: [0-9]*, Errors: 0, Failures: 0,' "$output" && grep -q 'Invalid: 0,' "$output"
