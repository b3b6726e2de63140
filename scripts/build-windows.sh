#!/usr/bin/env bash
# Cross-builds the Windows libraries and the program Sorvanta.exe with mingw-w64: OUTDIR/win32
# (32-bit) and OUTDIR/win64 (64-bit), each with its import libraries and the program's data files,
# and their tests in OUTDIR/tree32 and OUTDIR/tree64, which share one wine prefix
# (OUTDIR/wineprefix): run one tree's tests at a time. The 32-bit tree also compiles the .NET
# assemblies for Windows with mono's C# compiler, beside the DLLs they import, and their tests,
# which run on the .NET runtime for Windows (scripts/dotnet-runtime.sh).
# OUTDIR defaults to build-windows/.
#   scripts/build-windows.sh [--vm-subset] [OUTDIR]
# --vm-subset: where the 32-bit tests run in the virtual machine (scripts/test-windows.sh
# --vm-subset), the 32-bit tree leaves the program out, and with it wxWidgets for 32-bit Windows:
# on two processors that toolkit alone takes some twelve minutes, which such a CI cannot spare.
# The 64-bit program is built and tested as always.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
vm_subset=false
if [[ ${1:-} == --vm-subset ]]; then
  vm_subset=true
  shift
fi
out=${1:-build-windows}
mkdir -p "$out"
out=$(cd "$out" && pwd)

scripts/install-deps.sh --windows
jobs=$(nproc)
# (Asked once the 32-bit packages are installed: the probe runs their loader.)
program32=true
if $vm_subset && ! scripts/runs-32bit-code.sh > /dev/null; then
  program32=false
fi
# The .NET runtime for Windows, on which the 32-bit tree tests the .NET assemblies: in its cache
# since the step above.
dotnet_runtime=$(scripts/dotnet-runtime.sh)

# wxWidgets for Windows, which the program links: made once per machine, then taken from its
# cache. One prefix per line, 32-bit first (an empty line: no 32-bit program).
if $program32; then
  scripts/wxmsw.sh --jobs "$jobs" i686 x86_64 > "$out/wxmsw-prefixes"
else
  { echo; scripts/wxmsw.sh --jobs "$jobs" x86_64; } > "$out/wxmsw-prefixes"
fi
mapfile -t wxmsw < "$out/wxmsw-prefixes"

# Where the kernel refuses 32-bit code, the 32-bit tree's wine tests run in a virtual machine under
# emulation (scripts/test-windows.sh), some ten times slower (the window tests: 315 s there on four
# processors, 32 s under wine64 here): their time-outs grow as much.
emulated_timeouts=1
scripts/runs-32bit-code.sh > /dev/null || emulated_timeouts=10

for bits in 32 64; do
  case $bits in
    32) arch=i686 wx=${wxmsw[0]} timeout_factor=$emulated_timeouts dotnet=(-DBVX_DOTNET_RUNTIME="$dotnet_runtime") ;;
    64) arch=x86_64 wx=${wxmsw[1]} timeout_factor=1 dotnet=() ;;
  esac
  tree="$out/tree$bits"
  cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-$arch.cmake" \
    -DBVX_WINDOWS_OUTPUT_DIR="$out/win$bits" -DBVX_WINEPREFIX="$out/wineprefix" \
    -DBVX_WXMSW_PREFIX="$wx" -DBVX_WINE_TIMEOUT_FACTOR="$timeout_factor" ${dotnet[@]+"${dotnet[@]}"}
done

# The two trees build side by side: the 32-bit tree's longest step is one process for a minute
# (ar adding the stdcall twins' import members to the driver's import library of some 28000),
# which the 64-bit tree's compiling fills. Each tree's output follows once it is built.
declare -A builds
for bits in 32 64; do
  cmake --build "$out/tree$bits" -j "$jobs" > "$out/tree$bits/build.log" 2>&1 &
  builds[$bits]=$!
done
failed=0
for bits in 32 64; do
  wait "${builds[$bits]}" || failed=1
  cat "$out/tree$bits/build.log"
done
exit "$failed"
