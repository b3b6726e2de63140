#!/usr/bin/env bash
# Builds the five libraries again as 32-bit x86 ELF (libcommon, libKalvador, libVarq, libQuorrel,
# libFennock) into OUTDIR/lib with Debian's i686 cross compiler, then builds and runs their tests
# natively: the JVM-free ones, and the JVM ones (with the examples) on Debian's i386 Java runtime,
# under the JNI checker. The application and the .NET assemblies are not built 32-bit. OUTDIR
# defaults to build-linux32/.
#   scripts/build-linux32.sh [OUTDIR]
# BVX_STANDIN_JARS may name a folder whose Kalvador.jar and Varq.jar the build takes instead of
# compiling the Java stand-ins again (scripts/test.sh gives the main build's bvx_home).
# A machine whose kernel refuses 32-bit code builds the libraries and says so instead of testing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${1:-build-linux32}

scripts/install-deps.sh --linux32
jobs=$(nproc)
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/linux-i686.cmake" \
  -DBVX_JAVA_HOME=/usr/lib/jvm/java-17-openjdk-i386 \
  -DBVX_APPLICATION=OFF -DBVX_DOTNET=OFF -DBVX_BENCHMARKS=OFF \
  -DBVX_STANDIN_JARS="${BVX_STANDIN_JARS:-}"
cmake --build "$out" -j "$jobs" --target common Kalvador Varq Quorrel Fennock

if ! reason=$(scripts/runs-32bit-code.sh); then
  echo "SKIPPED, not run and not passed: the 32-bit Linux tests ($reason)"
  exit 0
fi
cmake --build "$out" -j "$jobs"
JAVA_TOOL_OPTIONS=-Xcheck:jni ctest --test-dir "$out" --output-on-failure -j "$jobs" -LE '^docs$'
