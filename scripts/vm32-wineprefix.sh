#!/usr/bin/env bash
# Prints the folder of a wine prefix made inside the virtual machine of scripts/vm32.sh, whose
# 32-bit half works (a prefix made where the kernel refuses 32-bit code lacks it), making it first
# unless the cache has it:
#   scripts/vm32-wineprefix.sh
# The Windows tests' prefixes in the machine are copies of it (scripts/test-windows.sh), made
# ready by their fixture (cmake/windows/wine_prefix.sh): under emulation each fresh prefix took
# minutes. The cache lies
# beside the machine's ($BVX_VM32_CACHE, else ${XDG_CACHE_HOME:-~/.cache}/bvx-vm32), one folder
# per wine version and fixture script, with a lock and a completion marker like scripts/vm32.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
fixture=$root/cmake/windows/wine_prefix.sh

cache=${BVX_VM32_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bvx-vm32}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
version=$(dpkg-query -W -f '${Version}' wine64)
digest=$(sha256sum < "$fixture" | cut -c1-12)
home=$cache/wineprefix-$version-$digest
exec {lock}> "$home.lock"
flock "$lock"
if [[ ! -f $home/complete ]]; then
  echo "vm32-wineprefix.sh: making a wine prefix in the virtual machine (once per machine)" >&2
  rm -rf "$home"
  mkdir -p "$home"
  # Made on the guest's memory disk with the tests' environment, then copied out: wineserver's
  # socket cannot live on a share.
  env -u DISPLAY -u WAYLAND_DISPLAY WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= \
    "$root/scripts/vm32.sh" --rw "$home" -- /bin/sh -c '
      WINEPREFIX=/tmp/prefix "$1" /usr/lib/wine/wine64 &&
      WINEPREFIX=/tmp/prefix /usr/lib/wine/wineserver -w &&
      cp -a /tmp/prefix "$2/prefix"' sh "$fixture" "$home" >&2
  touch "$home/complete"
fi
echo "$home/prefix"
