#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the test run): the facade's hot paths, then what a
# large spectrum file costs the measurement application (reading it, painting its curve) and a
# new spectrum with a hundred overlays against none.
# Unpaced: they measure the libraries, not the time a simulated device takes per spectrum.
set -euo pipefail
here=$(dirname "$0")
BVX_SIM_REALTIME=0 "$here/run.sh" facade_benchmark "$@"
"$here/run.sh" graph_benchmark "$@"
