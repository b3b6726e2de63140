#!/usr/bin/env bash
# nunit_console.sh over stand-ins of NUnit's console that print a result and then end, or hang in
# an accept as its listener's thread does at mono's shutdown, or hang elsewhere.
#   nunit_console_test.sh WRAPPER
set -uo pipefail
wrapper=$1
export QUIT_WITHIN=1
failed=0

passed='Tests run: 3, Errors: 0, Failures: 0, Inconclusive: 0, Time: 0.1 seconds
  Not run: 0, Invalid: 0, Ignored: 0, Skipped: 0'
failed_one='Tests run: 3, Errors: 0, Failures: 1, Inconclusive: 0, Time: 0.1 seconds
  Not run: 0, Invalid: 0, Ignored: 0, Skipped: 0'
invalid='Tests run: 3, Errors: 0, Failures: 0, Inconclusive: 0, Time: 0.1 seconds
  Not run: 1, Invalid: 1, Ignored: 0, Skipped: 0'

# A console that prints its first argument and then ends with the status that its second names,
# or hangs in an accept or a sleep.
console='
import socket, sys, time
print(sys.argv[1], flush=True)
then = sys.argv[2]
if then == "accept":
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen()
    listener.accept()
elif then == "sleep":
    time.sleep(600)
sys.exit(int(then))
'

# case: the console's result, what it does then, the verdict expected, a text the output must hold
while IFS='|' read -r name result then expected text; do
  output=$("$wrapper" python3 -c "$console" "${!result}" "$then" 2>&1)
  status=$?
  if (( (status == 0) != (expected == 0) )) || ! grep -qF "$text" <<< "$output"; then
    echo "FAIL $name: status $status, output:"
    echo "$output"
    failed=1
  else
    echo "ok   $name"
  fi
done << 'EOF'
a console that ends gives its own status|passed|0|0|Tests run: 3
a failure that ends gives its own status|failed_one|4|1|Failures: 1
a pass that hangs in its listener passes|passed|accept|0|its listener's thread had not ended
a failure that hangs in its listener fails|failed_one|accept|1|Failures: 1
an invalid test that hangs in its listener fails|invalid|accept|1|Invalid: 1
a pass that hangs elsewhere fails, naming the waits|passed|sleep|1|its threads waited in
EOF
exit $failed
