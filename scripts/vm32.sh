#!/usr/bin/env bash
# Runs a command inside a small virtual machine whose kernel runs 32-bit x86 code, for machines
# whose own kernel refuses it ("IA-32 emulation off"); prints its output and exits with its status:
#   scripts/vm32.sh [--rw FOLDER]... [--local FOLDER]... [--empty FOLDER]...
#                   [--copy-of SOURCE FOLDER]... COMMAND [ARG...]
#   scripts/vm32.sh --usable     (exits 0 when the machine can be started, else prints why)
#
# The guest sees the host's root folder read-only at the same paths, so programs, libraries and
# build trees keep their absolute paths; the command runs as the caller in the caller's folder and
# environment, with a /tmp of its own. --rw FOLDER shares FOLDER writable; --local FOLDER gives the
# guest a copy of FOLDER on its own memory disk, at the same path (what the command writes there is
# lost with the machine): wine maps programs read from the share with pages of zeroes. --empty
# FOLDER gives it an empty folder on its memory disk at that path instead of what the host has
# there (a wine prefix must be made where 32-bit code runs; copies leave these folders out).
# --copy-of SOURCE FOLDER gives it at FOLDER what SOURCE holds, copied only as the command writes
# (an overlay whose writes land on the memory disk): a wine prefix from a template, at once where
# copying its 1.3 GiB over the share took over a minute.
#
# The machine is qemu without KVM (TCG, one thread per processor, as many processors as this
# machine has: BVX_VM32_CPUS), with Debian's amd64 kernel and an initramfs of busybox with the
# kernel's virtio and 9p drivers (the guest side: scripts/vm32-init.sh). Kernel and initramfs are
# made once per machine into a cache outside the checkout ($BVX_VM32_CACHE, else
# ${XDG_CACHE_HOME:-~/.cache}/bvx-vm32), one folder per kernel package version and initramfs
# and scripts, with a lock and a completion marker like scripts/wxmsw.sh. The kernel package is
# fetched with apt-get download and unpacked with dpkg-deb: nothing is installed on the host.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
qemu=qemu-system-x86_64

if [[ ${1:-} == --usable ]]; then
  command -v "$qemu" > /dev/null || { echo "no $qemu to run a 32-bit machine in (package qemu-system-x86)"; exit 1; }
  dpkg-query -W -f '${Status}' busybox-static 2> /dev/null | grep -q "install ok installed" ||
    { echo "no static busybox for the machine's initramfs (package busybox-static)"; exit 1; }
  exit 0
fi

writable=() local=() empty=() copy_sources=() copy_folders=()
while (($#)); do
  case $1 in
    --rw) writable+=("$(realpath "$2")"); shift 2 ;;
    --local) local+=("$(realpath "$2")"); shift 2 ;;
    --empty) empty+=("$(realpath -m "$2")"); shift 2 ;;
    --copy-of) copy_sources+=("$(realpath "$2")"); copy_folders+=("$(realpath -m "$3")"); shift 3 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
(($#)) || { echo "usage: vm32.sh [--rw FOLDER]... [--local FOLDER]... [--empty FOLDER]... [--copy-of SOURCE FOLDER]... COMMAND [ARG...]" >&2; exit 2; }

# The drivers the guest loads, each after those it needs: virtio over PCI, then the 9p file system,
# then the overlays of --copy-of.
modules=(virtio_ring virtio virtio_pci_modern_dev virtio_pci_legacy_dev virtio_pci
         netfs fscache 9pnet 9pnet_virtio 9p overlay)

# Makes the kernel and initramfs unless the cache has them, and prints their folder.
image() {
  local kernel_package version digest home lock
  kernel_package=$(apt-cache depends linux-image-amd64 2> /dev/null | awk '/Depends: linux-image-/ {print $2; exit}')
  [[ -n $kernel_package ]] || { echo "vm32.sh: apt knows no linux-image-amd64 (apt-get update?)" >&2; return 1; }
  version=$(apt-cache show --no-all-versions "$kernel_package" | awk '/^Version:/ {print $2; exit}')
  # The scripts that make and start it and the busybox version decide the rest.
  digest=$(cat "$scripts/vm32.sh" "$scripts/vm32-init.sh" <(dpkg-query -W -f '${Version}' busybox-static) |
           sha256sum | cut -c1-12)
  home=$cache/$kernel_package-$version-$digest
  exec {lock}> "$home.lock"
  flock "$lock"
  if [[ ! -f $home/complete ]]; then
    echo "vm32.sh: making the machine's kernel and initramfs from $kernel_package $version (once per machine)" >&2
    rm -rf "$home"
    mkdir -p "$home/download" "$home/unpacked" "$home/initramfs/bin" "$home/initramfs/modules"
    local apt_options=()
    # As root apt would hand the download to its own user, who may not write into this cache.
    [[ $(id -u) -eq 0 ]] && apt_options+=(-o APT::Sandbox::User=root)
    (cd "$home/download" && apt-get download -qq "${apt_options[@]}" "$kernel_package=$version")
    dpkg-deb --fsys-tarfile "$home"/download/*.deb |
      tar -x -C "$home/unpacked" --wildcards './boot/vmlinuz-*' './lib/modules/*/kernel/drivers/virtio/*' \
        './lib/modules/*/kernel/net/9p/*' './lib/modules/*/kernel/fs/*'
    # The kernel unpacked beforehand: unpacking itself under emulation took 20 s of every start.
    # qemu starts the bare kernel (an ELF file) through its PVH entry; the packed one stays the
    # fallback.
    local packed offset
    packed=$(echo "$home"/unpacked/boot/vmlinuz-*)
    offset=$(LC_ALL=C grep -obUaP '\xfd7zXZ\x00' "$packed" | head -n 1 | cut -d: -f1)
    if [[ -n $offset ]] && xz -dc --single-stream < <(tail -c "+$((offset + 1))" "$packed") > "$home/kernel" 2> /dev/null &&
       [[ $(head -c 4 "$home/kernel") == $'\x7fELF' ]]; then
      :
    else
      cp "$packed" "$home/kernel"
    fi
    local module file
    for module in "${modules[@]}"; do
      file=$(find "$home/unpacked/lib/modules" -name "$module.ko")
      [[ -n $file ]] || { echo "vm32.sh: $kernel_package has no $module.ko" >&2; return 1; }
      cp "$file" "$home/initramfs/modules/"
      echo "$module.ko" >> "$home/initramfs/modules/order"
    done
    cp /bin/busybox "$home/initramfs/bin/"
    local applet
    for applet in $(/bin/busybox --list | grep -vx busybox); do
      ln -s busybox "$home/initramfs/bin/$applet"
    done
    install -m 755 "$scripts/vm32-init.sh" "$home/initramfs/init"
    mkdir -p "$home/initramfs/"{proc,sys,dev,root}
    (cd "$home/initramfs" && find . | busybox cpio -o -H newc 2> /dev/null | gzip -1) > "$home/initrd.gz"
    rm -rf "$home/download" "$home/unpacked" "$home/initramfs"
    touch "$home/complete"
  fi
  echo "$home"
}

cache=${BVX_VM32_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bvx-vm32}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
home=$(image)

# The run's folder, shared with the guest: the command (in the caller's environment and folder),
# the folders to share or copy, the exit status that the guest writes, and the kernel's log.
control=$(mktemp -d)
trap 'rm -rf "$control"' EXIT
{
  export -p
  printf 'cd %q || exit 1\n' "$PWD"
  printf 'exec'
  printf ' %q' "$@"
  echo
} > "$control/command"
printf '%s\n' ${writable[@]+"${writable[@]}"} | sed '/^$/d' > "$control/writable"
printf '%s\n' ${local[@]+"${local[@]}"} | sed '/^$/d' > "$control/local"
printf '%s\n' ${empty[@]+"${empty[@]}"} | sed '/^$/d' > "$control/empty"
paste -d '\n' <(printf '%s\n' ${copy_sources[@]+"${copy_sources[@]}"}) \
  <(printf '%s\n' ${copy_folders[@]+"${copy_folders[@]}"}) | sed '/^$/d' > "$control/copies"
# The guest's /tmp is its own (unix sockets cannot live on a share), which hides the host's: the
# folders under it that the command works in or reads (the caller's, --local, --copy-of sources)
# are shown there at their paths, read-only, each by the folder right under /tmp.
under_tmp=()
for folder in "$PWD" ${local[@]+"${local[@]}"} ${copy_sources[@]+"${copy_sources[@]}"}; do
  [[ $folder == /tmp/?* ]] || continue
  folder=${folder#/tmp/}
  under_tmp+=("/tmp/${folder%%/*}")
done
printf '%s\n' ${under_tmp[@]+"${under_tmp[@]}"} | sed '/^$/d' | sort -u > "$control/under-tmp"
# There the guest cannot make the mount points of --empty and --copy-of: they are made here.
for folder in ${empty[@]+"${empty[@]}"} ${copy_folders[@]+"${copy_folders[@]}"}; do
  [[ $folder == /tmp/?* ]] && mkdir -p "$folder"
done
# What the copies of --local leave out: the folders that something else takes the place of.
covered=(${empty[@]+"${empty[@]}"} ${copy_folders[@]+"${copy_folders[@]}"})
printf '%s\n' ${covered[@]+"${covered[@]}"} | sed '/^$/d' > "$control/covered"

# share TAG FOLDER [OPTION,...]: a 9p share (a comma in a path is written twice).
shares=()
share() {
  shares+=(-virtfs "local,path=${2//,/,,},mount_tag=$1,security_model=none,multidevs=remap${3:+,$3}")
}
share root / readonly=on
share control "$control"
index=0
for folder in ${writable[@]+"${writable[@]}"}; do
  share "rw$index" "$folder"
  index=$((index + 1))
done

cpus=${BVX_VM32_CPUS:-$(nproc)}
# The memory disk's share: the copies (without the folders they leave out), 1.5 GiB for each empty
# folder (a wine prefix made in the guest takes 1.3 GiB, its 32-bit half included) and 256 MiB for
# what is written into each copy of --copy-of. Short of it, writes there fail half-way: wine then
# "could not load kernel32.dll".
disk=0
for folder in ${local[@]+"${local[@]}"}; do
  disk=$((disk + $(du -sm "$folder" | cut -f1)))
  for skipped in ${covered[@]+"${covered[@]}"}; do
    [[ $skipped == "$folder"/* && -d $skipped ]] && disk=$((disk - $(du -sm "$skipped" | cut -f1)))
  done
done
disk=$((disk + 1536 * ${#empty[@]} + 256 * ${#copy_folders[@]}))
# Enough for a JVM or a wine process per processor and the memory disk; the guest takes from the
# host only what it touches.
memory=${BVX_VM32_MEMORY:-$((2048 + 768 * cpus + disk))M}
# -cpu max without SMAP: with it the guest kernel faults on wine's first return to user mode.
# -no-reboot and panic=-1: the guest's reboot, or a kernel panic, ends qemu.
"$qemu" -accel tcg,thread=multi -cpu max,-smap -smp "$cpus" -m "$memory" \
  -nodefaults -no-user-config -display none -no-reboot \
  -kernel "$home/kernel" -initrd "$home/initrd.gz" \
  -append "console=ttyS0 loglevel=3 panic=-1 mitigations=off" \
  -serial "file:$control/kernel.log" -chardev stdio,id=output,signal=off -serial chardev:output \
  "${shares[@]}" < /dev/null

if [[ ! -f $control/status ]]; then
  echo "vm32.sh: the virtual machine stopped before the command ended; its kernel's last words:" >&2
  tail -n 30 "$control/kernel.log" >&2
  exit 125
fi
exit "$(cat "$control/status")"
