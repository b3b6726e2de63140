#!/usr/bin/env bash
# Installs what the machine lacks, builds the example acquisition and runs it against the
# simulated spectrometers of the build's stand-in driver archive.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target acquire

source scripts/java-env.sh
exec build/bin/acquire "$@"
