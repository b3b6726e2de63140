#!/usr/bin/env bash
# Runs a ctest command whose tests execute 32-bit x86 code, where it can run, and closes with one
# line that says how it ran and how many tests passed:
#   scripts/run-32bit-tests.sh WHAT [--rw FOLDER]... [--local FOLDER]... -- COMMAND [ARG...]
# WHAT names the tests in that line ("the 32-bit Linux tests"). Natively where the kernel runs
# 32-bit code (scripts/runs-32bit-code.sh); else inside the virtual machine of scripts/vm32.sh,
# which gets the folder options; on a machine that can do neither, the line says SKIPPED and the
# tests count neither as passed nor as failed. Exits with the command's status.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
what=$1
shift
vm_options=()
while (($#)) && [[ $1 != -- ]]; do
  vm_options+=("$1")
  shift
done
shift

if native_reason=$("$scripts/runs-32bit-code.sh"); then
  how=natively
  runner=()
else
  "$scripts/install-deps.sh" --vm32
  if ! vm_reason=$("$scripts/vm32.sh" --usable); then
    echo "SKIPPED, not run and not passed: $what ($native_reason; $vm_reason)"
    exit 0
  fi
  how="in the virtual machine ($native_reason)"
  runner=("$scripts/vm32.sh" "${vm_options[@]}")
fi

output=$(mktemp)
trap 'rm -f "$output"' EXIT
start=$SECONDS
status=0
"${runner[@]}" "$@" | tee "$output" || status=$?
# ctest's summary: "100% tests passed, 0 tests failed out of 59" (coloured on a terminal).
if summary=$(sed 's/\x1b\[[0-9;]*m//g' "$output" | grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' | tail -n 1); then
  read -r failed total < <(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1 \2/' <<< "$summary")
  counts="$((total - failed)) of $total passed"
else
  counts="no test summary"
fi
echo "$what ran $how: $counts, in $((SECONDS - start)) s"
exit "$status"
