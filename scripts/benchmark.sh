#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the test run).
# Unpaced: they measure the libraries, not the time a simulated device takes per spectrum.
BVX_SIM_REALTIME=0 exec "$(dirname "$0")/run.sh" facade_benchmark "$@"
