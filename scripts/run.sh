#!/usr/bin/env bash
# Installs what the machine lacks, builds one program (by default the application Sorvanta) and
# runs it against the simulated spectrometers of the build's stand-in driver archive.
#   scripts/run.sh [program [arguments...]]
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-sorvanta}
shift || true

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target "$program"

source scripts/java-env.sh
# The simulated spectrometers take the time a device would, unless the caller asks for
# BVX_SIM_REALTIME=0.
export BVX_SIM_REALTIME=${BVX_SIM_REALTIME:-1}
exec "build/bin/$program" "$@"
