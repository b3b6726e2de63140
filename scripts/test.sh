#!/usr/bin/env bash
# Installs what the machine lacks, builds everything and runs every test once:
#   1. the main build and all its tests, the JVM tests under the JNI checker (-Xcheck:jni), failing
#      on any warning;
#   2. the installed SDK (scripts/test-sdk.sh): staged for /usr in Debian's layout, moved, and its
#      runtime alone, with the examples built against it through pkg-config and find_package;
#   3. the libraries (but the driver's) and the Java stand-ins once more with the Makefile generator;
#   4. the JVM-free tests in a second build under AddressSanitizer and UBSan;
#   5. the tests of threaded code in a third build under ThreadSanitizer, the bridge's shutdown
#      with threads in calls among them;
#   6. the tests of wrappers used as another class in a fourth build under UBSan alone, which can
#      host the JVM (AddressSanitizer cannot);
#   7. wxWidgets for Windows, which the Windows program links: built once per machine into a cache
#      outside the checkout (minutes on a machine's first run), taken from it afterwards;
#   8. the Windows cross-builds (the libraries and Sorvanta.exe), their export checks, the 32-bit
#      .NET assemblies' check against them, and their tests under wine, 64-bit and 32-bit, the .NET
#      assemblies' on the .NET runtime for Windows;
#   9. the libraries as 32-bit Linux ELF and their tests on the i386 Java runtime.
# The 32-bit tests run natively where the kernel runs 32-bit code, else in a small virtual machine
# (scripts/vm32.sh); each step's closing line says how they ran and how many passed. Only a machine
# that can do neither skips them, saying so in one line and counting them neither as passed nor
# as failed.
# Each step is a function; the script prints how long each one took.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)

# step <function>: runs one step and reports its time.
step() {
  local start=$SECONDS
  echo "=== $1"
  "$1"
  echo "=== $1: $((SECONDS - start)) s"
}

install_dependencies() {
  scripts/install-deps.sh
}

# Configured for the prefix /usr, as a Debian package is: the SDK step stages that layout.
main_build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr
  cmake --build build -j "$jobs"
}

# Every test of the main build once. The JNI checker only adds checks, so the JVM tests run under
# it in this one pass instead of a second pass of their own.
main_tests() {
  JAVA_TOOL_OPTIONS=-Xcheck:jni ctest --test-dir build --output-on-failure -j "$jobs"
}

sdk_examples() {
  scripts/test-sdk.sh build
}

# The trees above use Ninja; the Makefile generator builds what it could get wrong (generated
# sources and Java stubs that other directories use) without optimisation or debug information:
# the bridge and the processing library, whose sources are made as the driver's are (the driver's
# are four times as many, minutes on two processors), the serial and USB libraries and the Java
# stand-ins.
makefile_libraries() {
  cmake -S . -B build-make -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=None -DBVX_BENCHMARKS=OFF
  cmake --build build-make -j "$jobs" --target common Varq Quorrel Fennock bvx_jars
}

asan_tests() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBVX_SANITIZE=ON -DBVX_BENCHMARKS=OFF
  cmake --build build-asan -j "$jobs" --target bvx_nojvm_tests
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -L '^nojvm$'
}

# Only the tests that run threads of their own: the rest gains nothing from ThreadSanitizer.
tsan_tests() {
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBVX_SANITIZE_THREAD=ON -DBVX_BENCHMARKS=OFF
  cmake --build build-tsan -j "$jobs" --target sorvanta_node_test sorvanta_modes_test sorvanta_viewmodel_test \
    bridge_shutdown_test
  ctest --test-dir build-tsan --output-on-failure -j "$jobs" -R '^(sorvanta_(node|modes|viewmodel)_test|bridge_shutdown_.*)$'
}

# Flat functions given handles of another class: no member of one class may run on a wrapper of
# another, which only UBSan sees.
ubsan_jvm_tests() {
  cmake -S . -B build-ubsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBVX_SANITIZE_UNDEFINED=ON -DBVX_BENCHMARKS=OFF
  cmake --build build-ubsan -j "$jobs" --target foreign_handle_test
  ctest --test-dir build-ubsan --output-on-failure -R '^foreign_handle_test$'
}

# Where the kernel refuses 32-bit code, the 32-bit tests run in a virtual machine under emulation
# (scripts/vm32.sh), and the whole of them takes longer than CI can wait: there CI runs the tests
# whose 32-bit form differs most (--vm-subset), the .NET assemblies' among them, and leaves the
# 32-bit Windows program and its toolkit out; the scripts without --vm-subset build and run it all.
# (Asked once the 32-bit packages are installed: the probe runs their loader.)
tests_32bit_emulated() { ! scripts/runs-32bit-code.sh > /dev/null; }

# Both targets at once, with all the jobs each: one's configure script runs while the other
# compiles.
windows_toolkit() {
  scripts/install-deps.sh --windows
  if tests_32bit_emulated; then
    scripts/wxmsw.sh --jobs "$jobs" x86_64 > /dev/null
  else
    scripts/wxmsw.sh --jobs "$jobs" i686 x86_64 > /dev/null
  fi
}

windows_tests() {
  scripts/build-windows.sh --vm-subset build-windows
  scripts/test-windows.sh --vm-subset build-windows
}

# With the main build's Java stand-ins: the archives are the same for every architecture.
linux32_tests() {
  BVX_STANDIN_JARS=$PWD/build/bvx_home scripts/build-linux32.sh --vm-subset build-linux32
}

started=$SECONDS
for s in install_dependencies main_build main_tests sdk_examples makefile_libraries asan_tests tsan_tests \
         ubsan_jvm_tests windows_toolkit windows_tests linux32_tests; do
  step "$s"
done
echo "=== all steps: $((SECONDS - started)) s"
