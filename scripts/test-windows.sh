#!/usr/bin/env bash
# Runs the tests of the two Windows build trees that scripts/build-windows.sh OUTDIR made: the
# checks of what the trees built (exports, the .NET assemblies' imports), the 64-bit programs under
# wine64, then the 32-bit ones under wine's 32-bit loader, natively where the kernel runs 32-bit
# code, else in the virtual machine of scripts/vm32.sh (scripts/run-32bit-tests.sh closes with how
# they ran and how many passed). OUTDIR defaults to build-windows/.
#   scripts/test-windows.sh [--vm-subset] [OUTDIR]
# --vm-subset: in the virtual machine, only the tests labelled wine32_first (the ones whose 32-bit
# form differs from the 64-bit one: cmake/BvxWindows.cmake lists them), for a CI that cannot wait
# for the whole tree under emulation. Natively every test runs.
set -euo pipefail
cd "$(dirname "$0")/.."
subset=()
if [[ ${1:-} == --vm-subset ]]; then
  subset=(-L '^wine32_first$')
  shift
fi
out=$(realpath "${1:-build-windows}")
jobs=$(nproc)

# The two trees share one wine prefix (and its display and start-up twins), so their tests run one
# tree after the other.
ctest --test-dir "$out/tree64" --output-on-failure -j "$jobs" -L '^(library|wine)$'
ctest --test-dir "$out/tree32" --output-on-failure -j "$jobs" -L '^library$'

# In the virtual machine the Windows folder and the .NET runtime are copied onto the guest's memory
# disk (wine maps programs read from the share with pages of zeroes), and the prefixes are copies
# of one made there once per machine: a prefix made where 32-bit code cannot run lacks its 32-bit
# half.
vm_options=()
if scripts/runs-32bit-code.sh > /dev/null; then
  subset=()
else
  scripts/install-deps.sh --vm32
  if scripts/vm32.sh --usable > /dev/null; then
    template=$(scripts/vm32-wineprefix.sh)
    vm_options=(--local "$out")
    for prefix in wineprefix wineprefix-display wineprefix-managed wineprefix-startup; do
      vm_options+=(--copy-of "$template" "$out/$prefix")
    done
    # The program's first start makes its prefix afresh, on the guest's memory disk.
    ((${#subset[@]})) || vm_options+=(--empty "$out/wineprefix-first-start")
    # The .NET runtime that the 32-bit tree's .NET tests run on, from its cache outside the checkout.
    dotnet_runtime=$(sed -n 's/^BVX_DOTNET_RUNTIME:PATH=//p' "$out/tree32/CMakeCache.txt")
    [[ -z $dotnet_runtime ]] || vm_options+=(--local "$dotnet_runtime")
  fi
fi
scripts/run-32bit-tests.sh "the 32-bit Windows tests under wine" ${vm_options[@]+"${vm_options[@]}"} -- \
  ctest --test-dir "$out/tree32" --output-on-failure -j "$jobs" -L '^wine$' -LE '^library$' ${subset[@]+"${subset[@]}"}
