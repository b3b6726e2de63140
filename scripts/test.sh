#!/usr/bin/env bash
# Installs what the machine lacks, builds everything and runs every test:
#   1. the main build and all its tests;
#   2. the JVM tests again under the JNI checker (-Xcheck:jni), failing on any warning;
#   3. the JVM-free tests in a second build under AddressSanitizer and UBSan;
#   4. the JVM-free tests of threaded code in a third build under ThreadSanitizer;
#   5. the Windows cross-builds, and their tests under wine (64-bit: no 32-bit code runs here).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

JAVA_TOOL_OPTIONS=-Xcheck:jni ctest --test-dir build --output-on-failure -j "$jobs" -L '^jvm$'

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBVX_SANITIZE=ON -DBVX_BENCHMARKS=OFF
cmake --build build-asan -j "$jobs" --target bvx_nojvm_tests
ctest --test-dir build-asan --output-on-failure -j "$jobs" -L '^nojvm$'

# Only the tests that run threads of their own: the rest gains nothing from ThreadSanitizer.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBVX_SANITIZE_THREAD=ON -DBVX_BENCHMARKS=OFF
cmake --build build-tsan -j "$jobs" --target sorvanta_node_test sorvanta_modes_test sorvanta_viewmodel_test
ctest --test-dir build-tsan --output-on-failure -R '^sorvanta_(node|modes|viewmodel)_test$'

scripts/build-windows.sh build-windows
ctest --test-dir build-windows/tree64 --output-on-failure -j "$jobs" -L '^wine$'
# The export checks of both bitnesses' DLLs (the 32-bit ones are checked, not run).
ctest --test-dir build-windows/tree32 --output-on-failure -j "$jobs" -L '^library$'
ctest --test-dir build-windows/tree64 --output-on-failure -j "$jobs" -L '^library$'
