#!/bin/sh
# The first process of the virtual machine that scripts/vm32.sh starts (busybox sh, in the
# initramfs as /init). It loads the drivers of the shared folders, makes the host's root folder the
# guest's (read-only, at the same paths), mounts the folders the host shares writable over their
# own paths, copies the ones asked for onto the guest's memory disk (at once, or as they are
# written), runs the command that the host wrote and leaves its exit status for the host. Then it
# stops the machine.
export PATH=/bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev

# What the host sees must be the command's output alone: it goes out through the second serial
# port, the kernel's messages through the first (the console) into a log. A serial port turns
# every line end into "\r\n" unless told not to.
stty -F /dev/ttyS1 -onlcr
exec < /dev/null > /dev/ttyS1 2>&1

fail() {
  echo "vm32 guest: $*"
  reboot -f
}

# The drivers of the 9p shares, in the order they need each other (listed when the image is made).
while read -r module; do
  insmod "/modules/$module" || fail "cannot load $module"
done < /modules/order

mount_share() { # mount_share TAG FOLDER [OPTION,...]
  mount -t 9p -o "trans=virtio,version=9p2000.L,msize=262144${3:+,$3}" "$1" "$2" ||
    fail "cannot mount the share $1 on $2"
}

# The host's root: read-only, cached without asking the host again (nothing there changes while
# the guest runs).
mount_share root /root ro,cache=loose
# Local: unix sockets cannot live on a 9p share (wineserver's socket, the JVM's attach files).
# The host's /tmp stays reachable beneath it for the folders the host lists below.
mkdir /host-tmp
mount -o bind /root/tmp /host-tmp
mount -t tmpfs -o mode=1777 tmp /root/tmp
mount -t proc proc /root/proc
mount -t sysfs sysfs /root/sys
mount -t devtmpfs devtmpfs /root/dev
mkdir -p /root/dev/pts /root/dev/shm
mount -t devpts -o ptmxmode=0666,mode=0620 devpts /root/dev/pts
mount -t tmpfs -o mode=1777 shm /root/dev/shm
mount -t tmpfs run /root/run

# The host's folder of this run: the command, the lists of folders, the exit status.
control=/root/tmp/.vm32
mkdir "$control"
mount_share control "$control"

# The folders under the host's /tmp that the command works in or reads, at their paths.
while read -r folder; do
  mkdir -p "/root$folder" && mount -o bind "/host-tmp/${folder#/tmp/}" "/root$folder" ||
    fail "cannot show the host's $folder"
done < "$control/under-tmp"

# Writable shares, each over its own path (one under /tmp gets its mount point on the memory disk).
# cache=mmap: programs may map what they write.
index=0
while read -r folder; do
  mkdir -p "/root$folder" 2> /dev/null
  mount_share "rw$index" "/root$folder" cache=mmap
  index=$((index + 1))
done < "$control/writable"

# Copies on the guest's memory disk, over the original paths: wine maps programs that it reads
# from a 9p share with pages of zeroes. What the command changes there is lost with the machine.
# The folders that are to be empty or copies of something else are left out: they may be large and
# are not wanted.
index=0
while read -r folder; do
  copy=/root/tmp/.vm32-local/$index
  mkdir -p "$copy"
  (cd "/root$folder" && find . -mindepth 1 -maxdepth 1) | while read -r entry; do
    grep -qxF "$folder/${entry#./}" "$control/covered" || cp -a "/root$folder/$entry" "$copy/" ||
      fail "cannot copy $folder/$entry"
  done
  mount -o bind "$copy" "/root$folder"
  index=$((index + 1))
done < "$control/local"
while read -r folder; do
  mkdir -p "/root$folder" && mount -t tmpfs -o mode=0755 empty "/root$folder" ||
    fail "cannot make the empty folder $folder"
done < "$control/empty"
# Copies made as they are written: overlays whose lower layer is the source on the share.
index=0
while read -r source && read -r folder; do
  layer=/root/tmp/.vm32-copies/$index
  mkdir -p "$layer/upper" "$layer/work" "/root$folder" &&
    mount -t overlay overlay -o "lowerdir=/root$source,upperdir=$layer/upper,workdir=$layer/work" "/root$folder" ||
    fail "cannot make $folder a copy of $source"
  index=$((index + 1))
done < "$control/copies"

# The tests reach their own listeners on the loopback interface; the host's name names the guest.
ip link set lo up
hostname "$(cat /root/etc/hostname 2> /dev/null || echo vm32)"

# Through a pipe, as on a CI machine: programs that see a terminal colour their output.
(chroot /root /bin/bash /tmp/.vm32/command; echo $? > "$control/status") 2>&1 | cat
sync
reboot -f
