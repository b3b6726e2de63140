#!/usr/bin/env bash
# Builds the five libraries again as 32-bit x86 ELF (libcommon, libKalvador, libVarq, libQuorrel,
# libFennock) into OUTDIR/lib with Debian's i686 cross compiler, then builds and runs their tests:
# the JVM-free ones, and the JVM ones (with the examples) on Debian's i386 Java runtime, under the
# JNI checker. The application and the .NET assemblies are not built 32-bit. OUTDIR defaults to
# build-linux32/.
#   scripts/build-linux32.sh [--vm-subset] [OUTDIR]
# BVX_STANDIN_JARS may name a folder whose Kalvador.jar and Varq.jar the build takes instead of
# compiling the Java stand-ins again (scripts/test.sh gives the main build's bvx_home).
# The tests run natively where the kernel runs 32-bit code, else in a virtual machine that does
# (scripts/run-32bit-tests.sh, which closes with how they ran and how many passed).
# --vm-subset: in the virtual machine, only the tests whose 32-bit form differs most (the value
# types and the bridge over the JVM, the flat C functions, the serial and USB libraries), for a CI
# that cannot wait for the whole tree under emulation (on two processors the JVM tests alone took
# eight minutes there). Natively every test runs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
vm_subset=false
if [[ ${1:-} == --vm-subset ]]; then
  vm_subset=true
  shift
fi
out=${1:-build-linux32}

scripts/install-deps.sh --linux32
jobs=$(nproc)
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/linux-i686.cmake" \
  -DBVX_JAVA_HOME=/usr/lib/jvm/java-17-openjdk-i386 \
  -DBVX_APPLICATION=OFF -DBVX_DOTNET=OFF -DBVX_BENCHMARKS=OFF \
  -DBVX_STANDIN_JARS="${BVX_STANDIN_JARS:-}"
cmake --build "$out" -j "$jobs"

# The checks of what was built (export tables) read the libraries without running them: here.
ctest --test-dir "$out" --output-on-failure -j "$jobs" -L '^library$'
# In the virtual machine the tree is shared writable: ctest and the tests write into it.
# There the JVM compiles with its first compiler only. qemu translates the guest's code as it first
# runs it, and a method entry that the JVM patches while other processors run it (compiled code
# handed over to the second compiler's) could be translated half-patched: the JVM crashed now and
# then at such an entry (SIGSEGV, SIGTRAP). With one compiler compiled code is seldom replaced.
java_options=-Xcheck:jni
subset=()
if ! scripts/runs-32bit-code.sh > /dev/null; then
  java_options+=" -XX:TieredStopAtLevel=1"
  if $vm_subset; then
    subset=(-R '^(values_test|bridge_test|bridge_startup_test|bridge_shutdown_test|foreign_handle_test|object_arrays_test|varq_test|varq_flat_c99_test|acquire_c_test|serial_port_test|quorrel_jni_test|usb_driver_test|fennock_jni_test|fennock_system_test)$')
  fi
fi
scripts/run-32bit-tests.sh "the 32-bit Linux tests" --rw "$out" -- \
  env JAVA_TOOL_OPTIONS="$java_options" ctest --test-dir "$out" --output-on-failure -j "$jobs" -LE '^(docs|library)$' \
  ${subset[@]+"${subset[@]}"}
