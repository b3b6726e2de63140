#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when they are missing.
# Safe to run again: packages already present are left alone. With --windows, also what the
# Windows cross-builds and their wine tests need, the .NET runtime for Windows among them (fetched
# once per machine into a cache by scripts/dotnet-runtime.sh); with --linux32, what the 32-bit
# Linux build and its tests need; with --vm32, the virtual machine that runs 32-bit tests where the
# kernel refuses 32-bit code (scripts/vm32.sh). The options combine.
set -euo pipefail

packages=(
  build-essential cmake ninja-build python3
  # every build tree compiles through the compiler cache (CMakeLists.txt)
  ccache
  # the SDK check builds the examples through pkg-config
  pkg-config
  openjdk-17-jdk-headless
  libgtest-dev libgmock-dev libbenchmark-dev
  locales
  # the application and its screenshot tests
  libwxgtk3.2-dev xvfb xauth imagemagick xdotool fonts-liberation2
  # the window tests' ping of the program's windows (tools of the machine that runs the tests),
  # the clipboard that a copied curve is read from, and XCB, through which the program serves its
  # clipboard
  libx11-dev libxcb1-dev xclip
  # the window test under a window manager, which it starts and reads on the root window
  openbox x11-utils
  # the .NET assemblies: mono's C# compiler and runtime, NUnit and its console runner
  mono-mcs mono-runtime libnunit-cil-dev nunit-console
  # the saves' tests on nearly full file systems that copy on write (btrfs) or share blocks (xfs
  # with reflink), and on one with a user's quota (xfs_quota), mounted from images; a FUSE file
  # system that makes no unnamed file (bindfs), a FUSE file system of the tests' own that fails what
  # a test asks it to (fusepy), and the ACL tools that give the saved files' ACLs
  btrfs-progs xfsprogs bindfs python3-fusepy acl
)

# scripts/build-windows.sh adds the cross compilers and wine, 64-bit and 32-bit, with wine's own
# fonts (the wine prefixes take them: cmake/windows/wine_prefix.sh), and what building wxWidgets
# for Windows from Debian's source takes (apt-get source unpacks with dpkg-source);
# scripts/build-linux32.sh the i686 compiler and the i386 Java runtime with the 32-bit zlib that it
# needs. The 32-bit packages are of Debian's architecture i386. The virtual machine is qemu with a
# busybox initramfs; its kernel is fetched by scripts/vm32.sh (and unpacked with xz), not installed.
dotnet_runtime=false
for option in "$@"; do
  case $option in
    --windows) packages+=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine64 wine32:i386
                          fonts-wine dpkg-dev debian-archive-keyring make)
               # npm fetches the .NET runtime; a machine whose Node.js brings its own keeps that one.
               command -v npm > /dev/null || packages+=(npm)
               dotnet_runtime=true ;;
    --linux32) packages+=(g++-i686-linux-gnu openjdk-17-jre-headless:i386 zlib1g:i386) ;;
    --vm32) packages+=(qemu-system-x86 busybox-static xz-utils) ;;
    *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done

sudo=""; [[ $(id -u) -ne 0 ]] && sudo="sudo"
if [[ " ${packages[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "Adding the architecture i386"
  $sudo dpkg --add-architecture i386
  $sudo apt-get update -qq
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The spectrum-file tests run under a locale whose decimal separator is a comma. It is listed in
# /etc/locale.gen and made by locale-gen, so that it survives the locales package regenerating its
# archive (a locale made with localedef alone does not).
comma_locale="de_DE.UTF-8 UTF-8"
if ! grep -qx "$comma_locale" /etc/locale.gen 2>/dev/null ||
   ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Generating the locale de_DE.UTF-8"
  grep -qx "$comma_locale" /etc/locale.gen 2>/dev/null ||
    echo "$comma_locale" | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen
fi

if $dotnet_runtime; then
  "$(dirname "$0")/dotnet-runtime.sh" > /dev/null
fi
