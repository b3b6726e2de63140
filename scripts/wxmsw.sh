#!/usr/bin/env bash
# Builds wxWidgets for Windows (wxMSW) for the given mingw-w64 targets, each once per machine, and
# prints their installation prefixes, one line each in the order given:
#   scripts/wxmsw.sh [--jobs N] i686|x86_64...
#
# The library is Debian's source of the wxWidgets version that libwxgtk3.2-dev has, so that the
# Windows program meets the toolkit that the Linux one is tested with. It is built static and
# small: only the base and core libraries that Sorvanta links, every feature that it does not use
# left out, little optimisation and no debug information. The targets are built at once, each with
# all the jobs (default: the processors), so that one's configure script runs while the other
# compiles.
#
# The cache lies outside the checkout ($BVX_WXMSW_CACHE, else ${XDG_CACHE_HOME:-~/.cache}/bvx-wxmsw),
# one folder per key: wx version, target, compiler version and a digest of the flags. A lock lets
# two builds of one key (two checkouts at once) make it once; the marker "complete", written last,
# tells a finished build from one that was cut short, which is made again. The source comes
# through `apt-get source` with a source list and package lists of its own inside the cache: the
# system's apt configuration is never changed.
set -euo pipefail

jobs=$(nproc)
if [[ ${1:-} == --jobs ]]; then
  jobs=$2
  shift 2
fi
(($#)) || { echo "usage: wxmsw.sh [--jobs N] i686|x86_64..." >&2; exit 2; }
for arch in "$@"; do
  case $arch in
    i686 | x86_64) ;;
    *) echo "wxmsw.sh: unknown target $arch" >&2; exit 2 ;;
  esac
done

cache=${BVX_WXMSW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bvx-wxmsw}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)

# Everything the program does not use is left out; what it uses is named. The configure script
# refuses combinations that do not hold together, so a feature dropped here shows at once.
features=(
  --with-msw --disable-shared --disable-all-features --without-subdirs --disable-tests
  --disable-sys-libs --without-opengl --disable-dependency-tracking
  # No precompiled headers: every object would map a header image of over 100 MB, which took three
  # times the processor time of a build without them.
  --disable-pch --disable-precomp-headers
  # base: threads for the acquisition events, files, time and the standard paths
  --enable-threads --enable-exceptions --enable-log --enable-timer --enable-stopwatch
  --enable-datetime --enable-longlong --enable-file --enable-ffile --enable-textfile --enable-textbuf
  --enable-streams --enable-stdpaths --enable-dynlib --enable-dynamicloader --enable-intl
  --enable-variant --enable-regkey
  # core: frames, menus, tool and status bar, the controls of the forms and dialogs
  --enable-menus --enable-menubar --enable-accel --enable-toolbar --enable-tbarnative --enable-tooltips
  --enable-statusbar --enable-button --enable-bmpbutton --enable-checkbox --enable-choice --enable-combobox
  --enable-listctrl --enable-imaglist --enable-radiobtn --enable-spinbtn --enable-statbmp --enable-statbox
  --enable-stattext --enable-textctrl --enable-validators --enable-mousewheel --enable-ownerdrawn
  --enable-uxtheme --enable-display
  # dialogs (the progress dialog of the wizard's waits needs the gauge), drawing, the clipboard and
  # printing
  --enable-commondlg --enable-filedlg --enable-msgdlg --enable-progressdlg --enable-gauge --enable-image --enable-wxdib --enable-palette
  # (without these two the file dialog's generic folder control and the print preview do not compile)
  --enable-treectrl --enable-textdlg
  --enable-dccache --enable-geometry --enable-graphics_ctx --enable-ole --enable-dataobj --enable-clipboard
  --enable-printarch
)
optimisation=-O1

wx_source=$(dpkg-query -W -f '${source:Package}' libwxgtk3.2-dev)
wx_version=$(dpkg-query -W -f '${source:Version}' libwxgtk3.2-dev)
source_tree=$cache/source/$wx_source-$wx_version

# Fetches and unpacks the source of the installed version, once for every target. apt reads a
# source list, package lists and archives of its own inside the cache.
fetch_source() {
  exec {source_lock}> "$cache/source.lock"
  flock "$source_lock"
  [[ -f $source_tree/.unpacked ]] && exit 0
  apt_home=$cache/apt
  rm -rf "$apt_home" "$source_tree"
  mkdir -p "$apt_home/lists/partial" "$apt_home/archives/partial" "$apt_home/parts" "$apt_home/download"
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mirror=${BVX_DEBIAN_MIRROR:-http://deb.debian.org/debian}
  security=${BVX_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
  keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  cat > "$apt_home/sources.list" <<EOF
deb-src [signed-by=$keyring] $mirror $codename main
deb-src [signed-by=$keyring] $mirror $codename-updates main
deb-src [signed-by=$keyring] $security $codename-security main
EOF
  apt_options=(
    -o "Dir::Etc::SourceList=$apt_home/sources.list" -o "Dir::Etc::SourceParts=$apt_home/parts"
    -o "Dir::State::Lists=$apt_home/lists" -o "Dir::Cache=$apt_home" -o "Dir::Cache::Archives=$apt_home/archives"
  )
  # As root apt would hand the download to its own user, who may not write into this cache.
  [[ $(id -u) -eq 0 ]] && apt_options+=(-o APT::Sandbox::User=root)
  apt-get -qq "${apt_options[@]}" update
  (cd "$apt_home/download" && apt-get -qq "${apt_options[@]}" source --download-only "$wx_source=$wx_version")
  # apt checked the files against the archive's signed index; dpkg-source checks them again.
  (cd "$apt_home/download" && dpkg-source -x "${wx_source}_${wx_version#*:}.dsc" tree > /dev/null 2>&1) ||
    { echo "wxmsw.sh: cannot unpack the source of $wx_source $wx_version" >&2; exit 1; }
  mkdir -p "$(dirname "$source_tree")"
  mv "$apt_home/download/tree" "$source_tree"
  rm -rf "$apt_home"
  touch "$source_tree/.unpacked"
}

# Makes the library for one target unless the cache has it; writes its prefix into the file.
#   build_target ARCH PREFIX_FILE
build_target() {
  local arch=$1 triple=$1-w64-mingw32 debian_arch=${1//_/-}  # the packages spell x86_64 as x86-64
  log() { echo "wxmsw.sh ($arch): $*" >&2; }
  # The key: what decides the library's bytes.
  local compiler runtime digest key home
  compiler=$(dpkg-query -W -f '${Version}' "g++-mingw-w64-$debian_arch-posix")
  runtime=$(dpkg-query -W -f '${Version}' "mingw-w64-$debian_arch-dev")
  digest=$(printf '%s\n' "${features[@]}" "$optimisation" "$runtime" | sha256sum | cut -c1-12)
  key=wxmsw-$wx_version-$triple-gcc$compiler-$digest
  home=$cache/$key

  exec {lock}> "$home.lock"
  flock "$lock"
  if [[ ! -f $home/complete ]]; then
    log "building $key (once per machine)"
    rm -rf "$home"
    mkdir -p "$home/build"
    (fetch_source)
    cd "$home/build"
    "$source_tree/configure" --host="$triple" --prefix="$home/prefix" \
      CC="$triple-gcc-posix" CXX="$triple-g++-posix" CFLAGS="$optimisation" CXXFLAGS="$optimisation" \
      "${features[@]}" > configure.log 2>&1 || { tail -n 30 configure.log >&2; return 1; }
    make -j "$jobs" > make.log 2>&1 || { grep -m 20 -E 'error|Error' make.log >&2; return 1; }
    make install > install.log 2>&1 || { tail -n 30 install.log >&2; return 1; }
    cd "$home"
    rm -rf build
    touch complete
    log "done"
  fi
  echo "$home/prefix" > "$2"
}

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
pids=()
for arch in "$@"; do
  (build_target "$arch" "$results/$arch") &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
((failed == 0)) || exit 1
for arch in "$@"; do
  cat "$results/$arch"
done
