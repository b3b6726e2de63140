#!/usr/bin/env bash
# Installs a build as an SDK and uses it as its packagers and users would, in fresh folders:
#   1. the whole SDK staged with DESTDIR for the build's prefix (scripts/test.sh configures /usr,
#      whose libraries Debian keeps in lib/x86_64-linux-gnu): versioned libraries, headers that
#      include only each other and are reached as <bvx/...>, no test support; pkg-config files
#      that name /usr's own folders for /usr (so that pkg-config leaves them out) and find the SDK
#      from where they lie for any other prefix: the C++ and C examples built through those of an
#      SDK for another prefix, moved;
#   2. the staged tree moved elsewhere: the examples built through the CMake package by a consumer
#      that asks for C++11 and COMPONENTS Kalvador cxx jvm and links without an RPATH of CMake's own
#      (its libraries in the loader's path, as a /usr install's are, the JVM's folder from
#      Bvx::jvm), the C++ example in C++17 all the same through Bvx::cxx; a C++11 program of flat
#      functions that stays C++11; a C++11 program of the C++ headers without Bvx::cxx stopped at
#      the first header with a message that names C++17 and Bvx::cxx; an unknown component named
#      in the package's message; the C# example against the moved assemblies;
#   3. the runtime component alone: exactly the libraries and assemblies, and both the C program
#      and the C# example run against it;
#   4. the installed application's window smoke test, from a folder of its own, so that its
#      splash and texts can only come from its installed data files.
# Each example must print what the build's own program of that example prints (the C# one: the
# C example's).
#   scripts/test-sdk.sh [BUILD_DIR]     (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cached() {  # cached <variable>: its value in the build's CMake cache
  sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}
fail() {
  printf '%s\n' "$*" >&2
  exit 1
}

source scripts/java-env.sh "$build"
expected_cpp=$("$build/bin/acquire")
expected_c=$("$build/bin/acquire_c")
same_summary() {  # same_summary <what> <expected output> <command...>
  local what=$1 expected=$2 actual
  shift 2
  actual=$("$@") || fail "The $what failed (exit status $?)"
  [[ "$actual" == "$expected" ]] ||
    fail "$(printf 'The %s prints:\n%s\ninstead of:\n%s' "$what" "$actual" "$expected")"
  echo "SDK: the $what prints the expected summary"
}

# ---- 1. the SDK staged for the build's prefix --------------------------------------------------

prefix=$(cached CMAKE_INSTALL_PREFIX)
libdir=$(cached CMAKE_INSTALL_LIBDIR)
stage=$work/stage
DESTDIR=$stage cmake --install "$build" >/dev/null
staged=$stage$prefix
echo "SDK: staged for $prefix, libraries in $libdir"
export BVX_HOME=$staged/share/bvx/java-standins   # the SDK's stand-ins, not the build's

for library in common Kalvador Varq; do
  soname=$(readelf -d "$staged/$libdir/lib$library.so.1" 2>/dev/null | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p' || true)
  [[ $soname == "lib$library.so.1" && $(readlink "$staged/$libdir/lib$library.so") == "lib$library.so.1" ]] ||
    fail "lib$library is not installed as lib$library.so.1 (SONAME '$soname') with the link lib$library.so"
done
headers=$staged/include/bvx
internal=$(cd "$headers" && ls | grep -E '_class_lists\.h$|^JvmStartup\.h$|ForTests\.h$|TestSupport\.h$' || true)
internal+=$(cd "$headers" && ls | grep -E '^(Call|ClassBinding|FlatWrappers|FlatObjectArrays|FlatSupport|ModifiedUtf8)\.h$' || true)
[[ -z $internal ]] || fail "Headers that callers cannot use are installed: $internal"
for included in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$headers"/*.h | sort -u); do
  [[ -f $headers/$included ]] || fail "An installed header includes $included, which is not installed"
done
echo "SDK: the $(ls "$headers" | wc -l) headers in include/bvx include none of ours that is not installed"

# expect_pkg_config_finds <SDK prefix>: bvx-kalvador.pc, read from the SDK, names its headers.
expect_pkg_config_finds() {
  local includedir
  includedir=$(pkg-config --variable=includedir bvx-kalvador)
  [[ $(realpath "$includedir") == "$1/include" ]] ||
    fail "bvx-kalvador.pc names $includedir as its include folder instead of $1/include"
  [[ $(pkg-config --cflags bvx-kalvador) != */include/bvx* ]] ||
    fail "bvx-kalvador.pc puts the headers' own folder on the include path: $(pkg-config --cflags bvx-kalvador)"
  echo "SDK: bvx-kalvador.pc finds the headers in $1/include/bvx"
}

export PKG_CONFIG_PATH=$staged/$libdir/pkgconfig
if [[ $prefix == /usr ]]; then
  # Installed at /usr, the pkg-config files name /usr's own folders, which pkg-config knows for the
  # system's and leaves off compilers' command lines.
  named="$(pkg-config --variable=includedir bvx-kalvador) $(pkg-config --variable=libdir bvx-kalvador)"
  [[ $named == "/usr/include /usr/$libdir" ]] ||
    fail "bvx-kalvador.pc for /usr names $named instead of /usr/include /usr/$libdir"
  flags=$(pkg-config --cflags --libs bvx-kalvador)
  [[ " $flags " != *" -I/usr/include "* && -z $(pkg-config --libs-only-L bvx-kalvador) ]] ||
    fail "pkg-config puts /usr's own folders on the command line: $flags"
  echo "SDK: the pkg-config files for /usr name its folders, which pkg-config leaves out: $flags"
else
  expect_pkg_config_finds "$staged"
fi

# An SDK for another prefix, moved: its pkg-config files find it from where they lie.
for component in runtime development; do
  cmake --install "$build" --component $component --prefix "$work/elsewhere" >/dev/null
done
mv "$work/elsewhere" "$work/relocated"
export PKG_CONFIG_PATH=$work/relocated/$libdir/pkgconfig BVX_HOME=$work/relocated/share/bvx/java-standins
expect_pkg_config_finds "$work/relocated"
cp -r "$work/relocated/share/bvx/examples" "$work/pkg-config-user"
make -C "$work/pkg-config-user"
same_summary "C++ example (pkg-config, moved)" "$expected_cpp" "$work/pkg-config-user/acquire"
same_summary "C example (pkg-config, moved)" "$expected_c" "$work/pkg-config-user/acquire_c"
unset PKG_CONFIG_PATH
rm -rf "$work/relocated"

# ---- 2. the SDK moved ------------------------------------------------------------------------

sdk=$work/moved
mv "$staged" "$sdk"
rm -rf "$stage"
export BVX_HOME=$sdk/share/bvx/java-standins

cp -r "$sdk/share/bvx/examples" "$work/cmake-user"
cmake -S "$work/cmake-user" -B "$work/cmake-user/build" -G Ninja -DCMAKE_PREFIX_PATH="$sdk" \
  -DCMAKE_CXX_STANDARD=11 -DCMAKE_SKIP_RPATH=ON
cmake --build "$work/cmake-user/build"
LD_LIBRARY_PATH=$sdk/$libdir same_summary "C++ example (find_package, C++11, moved)" "$expected_cpp" \
  "$work/cmake-user/build/acquire"
LD_LIBRARY_PATH=$sdk/$libdir same_summary "C example (find_package, moved)" "$expected_c" \
  "$work/cmake-user/build/acquire_c"

# A C++11 program that uses only the flat C headers compiles as C++11: nothing of the package asks
# for C++17, which would refuse its throw(...) clause.
mkdir "$work/flat-cxx11"
cat > "$work/flat-cxx11/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.22)
project(FlatCxx11 LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 11)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
find_package(Bvx REQUIRED COMPONENTS Kalvador jvm)
add_executable(count count.cpp)
target_link_libraries(count PRIVATE Bvx::Kalvador Bvx::jvm)
EOF
cat > "$work/flat-cxx11/count.cpp" <<'EOF'
#include <cstdio>
#include <stdexcept>

#include <bvx/Kalvador_flat.h>

static_assert(__cplusplus == 201103L, "not compiled as C++11");

// Dynamic exception specifications were removed from the language in C++17.
static int countSpectrometers() throw(std::runtime_error) {
    Wrapper* wrapper = Wrapper_Create();
    const int found = Wrapper_openAllSpectrometers(wrapper);
    Wrapper_closeAllSpectrometers(wrapper);
    Wrapper_Destroy(wrapper);
    return found;
}

int main() {
    std::printf("%d spectrometer(s) found\n", countSpectrometers());
    return 0;
}
EOF
cmake -S "$work/flat-cxx11" -B "$work/flat-cxx11/build" -G Ninja -DCMAKE_PREFIX_PATH="$sdk" -DCMAKE_SKIP_RPATH=ON
cmake --build "$work/flat-cxx11/build"
LD_LIBRARY_PATH=$sdk/$libdir same_summary "C++11 program of flat functions (find_package, moved)" \
  "$(head -n 1 <<<"$expected_c")" "$work/flat-cxx11/build/count"

# A C++11 program of the C++ headers that forgets Bvx::cxx (the same project as the program of flat
# functions) stops at the first header, with one message that says what it lacks, instead of
# failing deep inside the headers.
mkdir "$work/cxx11-classes"
cp "$work/flat-cxx11/CMakeLists.txt" "$work/cxx11-classes/"
cat > "$work/cxx11-classes/count.cpp" <<'EOF'
#include <bvx/Wrapper.h>

int main() { return Wrapper().openAllSpectrometers() > 0 ? 0 : 1; }
EOF
cmake -S "$work/cxx11-classes" -B "$work/cxx11-classes/build" -G Ninja -DCMAKE_PREFIX_PATH="$sdk" >/dev/null
if message=$(cmake --build "$work/cxx11-classes/build" 2>&1); then
  fail "a C++11 program of the C++ headers without Bvx::cxx compiled"
fi
[[ $message == *"The Bvx C++ headers need C++17: link Bvx::cxx"* ]] ||
  fail "a C++11 program of the C++ headers is not told that they need C++17 and Bvx::cxx: $message"
if grep "error:" <<<"$message" | grep -v "CxxApi.h"; then
  fail "a C++11 program of the C++ headers fails beyond the first header's message: $message"
fi
echo "SDK: a C++11 program of the C++ headers without Bvx::cxx stops at the first header, told why"

mkdir "$work/unknown-component"
echo 'cmake_minimum_required(VERSION 3.22)
project(UnknownComponent NONE)
find_package(Bvx REQUIRED COMPONENTS Kalvador Spectra)' > "$work/unknown-component/CMakeLists.txt"
# (A project without languages knows no library architecture: it is told the package's folder.)
if message=$(cmake -S "$work/unknown-component" -B "$work/unknown-component/build" \
               -DBvx_DIR="$sdk/$libdir/cmake/Bvx" 2>&1); then
  fail "find_package(Bvx) found the component Spectra, which no SDK has"
fi
[[ $(tr -s ' \n' ' ' <<<"$message") == *"Unknown Bvx components: Spectra "* ]] ||
  fail "find_package(Bvx) does not name the unknown component Spectra: $message"
echo "SDK: find_package(Bvx) names the unknown component that it was asked for"

mcs -nologo -r:"$sdk/$libdir/NETKalvador.dll" -out:"$work/acquire.exe" "$sdk/share/bvx/examples/acquire.cs"
MONO_PATH=$sdk/$libdir same_summary "C# example (moved)" "$expected_c" mono "$work/acquire.exe"

# ---- 3. the runtime component alone ------------------------------------------------------------

runtime=$work/runtime
cmake --install "$build" --component runtime --prefix "$runtime" >/dev/null
installed=$(cd "$runtime" && find . -type f -o -type l | sed 's|^\./||' | sort | tr '\n' ' ')
expected=$(for file in NETKalvador.dll NETKalvador.dll.config NETVarq.dll NETVarq.dll.config libFennock.so \
                       libKalvador.so.1 libQuorrel.so libVarq.so.1 libcommon.so.1; do
             echo "$libdir/$file"; done | sort | tr '\n' ' ')
[[ $installed == "$expected" ]] ||
  fail "$(printf 'The runtime component installs:\n%s\ninstead of:\n%s' "$installed" "$expected")"
# The pkg-config user's program names the moved SDK's folder, which is gone, as its run-time path.
LD_LIBRARY_PATH=$runtime/$libdir same_summary "C example (runtime component)" "$expected_c" \
  "$work/pkg-config-user/acquire_c"
MONO_PATH=$runtime/$libdir same_summary "C# example (runtime component)" "$expected_c" mono "$work/acquire.exe"

# ---- 4. the application ------------------------------------------------------------------------

mkdir "$work/app"
(cd "$work/app" && "$repo/app/ui/tests/on_x_server.sh" "$work/app.xvfb.log" \
   "$repo/app/ui/tests/ui_smoke_test.sh" "$sdk/bin/sorvanta" "$work/app")
echo "SDK: the installed application shows its splash and windows"
