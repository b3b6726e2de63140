#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the test run).
exec "$(dirname "$0")/run.sh" facade_benchmark "$@"
