#!/usr/bin/env bash
# Tells whether this machine runs 32-bit x86 programs: exits 0 when it does, else prints why on
# one line and exits 1. The probe is the i386 C library's loader, which every 32-bit run needs
# (scripts/install-deps.sh installs it with the 32-bit packages).
#   scripts/runs-32bit-code.sh
loader=/lib/ld-linux.so.2
if [[ ! -x $loader ]]; then
  echo "no i386 C library is installed ($loader)"
  exit 1
fi
"$loader" --version >/dev/null 2>&1
status=$?
if ((status == 0)); then
  exit 0
elif ((status == 126)); then
  echo "this machine's kernel refuses 32-bit code (Exec format error)"
else
  echo "the i386 loader $loader fails (exit status $status)"
fi
exit 1
