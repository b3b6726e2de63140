#!/usr/bin/env bash
# Installs a build as an SDK into a fresh folder and builds the examples against it, as a user of
# the SDK would, in fresh folders of their own: the C++ and C examples through the CMake package
# (find_package) and through pkg-config, the C# example against the installed assemblies. Each
# must print what the build's own program of that example prints (the C# one: the C example's).
# Last, the installed application runs the window smoke test from a folder of its own, so that its
# splash and texts can only come from its installed data files.
#   scripts/test-sdk.sh [BUILD_DIR]     (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sdk=$work/sdk
cmake --install "$build" --prefix "$sdk" >/dev/null
source scripts/java-env.sh "$build"
export BVX_HOME=$sdk/share/bvx/java-standins   # the SDK's stand-ins, not the build's

same_summary() {  # same_summary <what> <the build's program> <command...>
  local what=$1 expected actual
  expected=$("$build/bin/$2")
  shift 2
  actual=$("$@")
  if [[ "$actual" != "$expected" ]]; then
    printf 'The %s prints:\n%s\ninstead of:\n%s\n' "$what" "$actual" "$expected" >&2
    return 1
  fi
  echo "SDK: the $what prints the expected summary"
}

cp -r "$sdk/share/bvx/examples" "$work/cmake-user"
cmake -S "$work/cmake-user" -B "$work/cmake-user/build" -G Ninja -DCMAKE_PREFIX_PATH="$sdk"
cmake --build "$work/cmake-user/build"
same_summary "C++ example (find_package)" acquire "$work/cmake-user/build/acquire"
same_summary "C example (find_package)" acquire_c "$work/cmake-user/build/acquire_c"

cp -r "$sdk/share/bvx/examples" "$work/pkg-config-user"
PKG_CONFIG_PATH="$sdk/lib/pkgconfig" make -C "$work/pkg-config-user"
same_summary "C++ example (pkg-config)" acquire "$work/pkg-config-user/acquire"
same_summary "C example (pkg-config)" acquire_c "$work/pkg-config-user/acquire_c"

mcs -nologo -r:"$sdk/lib/NETKalvador.dll" -out:"$work/acquire.exe" "$sdk/share/bvx/examples/acquire.cs"
MONO_PATH="$sdk/lib" same_summary "C# example" acquire_c mono "$work/acquire.exe"

mkdir "$work/app"
(cd "$work/app" && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$repo/app/ui/tests/when_x_answers.sh" \
   "$repo/app/ui/tests/ui_smoke_test.sh" "$sdk/bin/sorvanta" "$work/app")
echo "SDK: the installed application shows its splash and windows"
