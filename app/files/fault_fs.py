#!/usr/bin/python3
"""A FUSE file system that passes every call through to a folder and fails the calls that a test
asks it to fail, as a network file system or a failing disk may: a look at a name (getattr, which
the kernel asks for every lookup and stat, with nothing kept between them) or at its extended
attributes (listxattr), the flush of a file's bytes to the disk (fsync) or of its last
descriptor's close (flush); and it can report a disk without free room.

    fault_fs.py FOLDER MOUNT_POINT CONTROL

CONTROL is a file read again whenever it changes; each line arms a fault:

    getattr PATH ERROR [COUNT]   the next COUNT looks (1 where none is given) at PATH, a path
                                 inside the file system ("/data/keep.spec"), fail with ERROR
    listxattr PATH ERROR [COUNT] so, the next COUNT lists of PATH's extended attributes
    fsync ERROR                  every fsync of a file fails with ERROR
    flush ERROR                  every close of a file's last descriptor fails with ERROR
    statfs zero                  no free room is reported

ERROR is a name of the errno module (EIO, ETIMEDOUT, ENOENT). The file system runs as root for
every user (allow_other) and lets the kernel check their permissions, which it passes on; files
that a user makes are given to that user. It runs in the background once mounted, until unmounted.
"""
import errno
import os
import sys

from fusepy import FUSE, FuseOSError, Operations, fuse_get_context


class Faults:
    """The faults that the control file arms, read again whenever it changes."""

    def __init__(self, control):
        self.control = control
        self.seen = None
        self.looks = {}  # (call, path) -> [error, count left]
        self.failing = {}  # call (fsync, flush) -> error
        self.no_room = False

    def _read(self):
        try:
            info = os.stat(self.control)
            seen = (info.st_mtime_ns, info.st_size, info.st_ino)
        except FileNotFoundError:
            seen = None
        if seen == self.seen:
            return
        self.seen = seen
        self.looks, self.failing, self.no_room = {}, {}, False
        if seen is None:
            return
        with open(self.control, encoding="utf-8") as lines:
            for line in lines:
                words = line.split()
                if not words:
                    continue
                if words[0] in ("getattr", "listxattr"):
                    count = int(words[3]) if len(words) > 3 else 1
                    self.looks[words[0], words[1]] = [getattr(errno, words[2]), count]
                elif words[0] in ("fsync", "flush"):
                    self.failing[words[0]] = getattr(errno, words[1])
                elif words[0] == "statfs" and words[1:] == ["zero"]:
                    self.no_room = True

    def look(self, call, path):
        self._read()
        armed = self.looks.get((call, path))
        if armed and armed[1] > 0:
            armed[1] -= 1
            raise FuseOSError(armed[0])

    def fail(self, call):
        self._read()
        if call in self.failing:
            raise FuseOSError(self.failing[call])

    def room_reported(self):
        self._read()
        return not self.no_room


def passed_through(call):
    """Runs a call of the os module, its OSError passed on to the kernel as the call's error."""
    def run(*args, **keywords):
        try:
            return call(*args, **keywords)
        except OSError as error:
            raise FuseOSError(error.errno) from None
    return run


class FaultFs(Operations):
    def __init__(self, folder, faults):
        self.folder = folder
        self.faults = faults

    def _real(self, path):
        return os.path.join(self.folder, path.lstrip("/"))

    def _give_to_caller(self, real):
        uid, gid, _ = fuse_get_context()
        os.lchown(real, uid, gid)

    def getattr(self, path, fh=None):
        self.faults.look("getattr", path)
        info = passed_through(os.lstat)(self._real(path))
        return {key: getattr(info, key) for key in ("st_mode", "st_ino", "st_nlink", "st_uid", "st_gid", "st_size",
                                                     "st_atime", "st_mtime", "st_ctime", "st_blocks")}

    def readdir(self, path, fh):
        return [".", ".."] + passed_through(os.listdir)(self._real(path))

    def readlink(self, path):
        return passed_through(os.readlink)(self._real(path))

    def access(self, path, mode):
        pass  # the kernel checks the caller's permissions itself

    def chmod(self, path, mode):
        passed_through(os.chmod)(self._real(path), mode)

    def chown(self, path, uid, gid):
        passed_through(os.lchown)(self._real(path), uid, gid)

    def utimens(self, path, times=None):
        passed_through(os.utime)(self._real(path), None if times is None else times, follow_symlinks=False)

    def truncate(self, path, length, fh=None):
        if fh is not None:
            passed_through(os.ftruncate)(fh, length)
        else:
            passed_through(os.truncate)(self._real(path), length)

    def open(self, path, flags):
        return passed_through(os.open)(self._real(path), flags)

    def create(self, path, mode, fi=None):
        real = self._real(path)
        fd = passed_through(os.open)(real, os.O_RDWR | os.O_CREAT | os.O_EXCL, mode)
        self._give_to_caller(real)
        return fd

    def read(self, path, size, offset, fh):
        return passed_through(os.pread)(fh, size, offset)

    def write(self, path, data, offset, fh):
        return passed_through(os.pwrite)(fh, data, offset)

    def fsync(self, path, datasync, fh):
        self.faults.fail("fsync")
        passed_through(os.fdatasync if datasync else os.fsync)(fh)

    def flush(self, path, fh):
        self.faults.fail("flush")

    def release(self, path, fh):
        os.close(fh)

    def fsyncdir(self, path, datasync, fh):
        fd = passed_through(os.open)(self._real(path), os.O_RDONLY | os.O_DIRECTORY)
        try:
            passed_through(os.fsync)(fd)
        finally:
            os.close(fd)

    def mkdir(self, path, mode):
        real = self._real(path)
        passed_through(os.mkdir)(real, mode)
        self._give_to_caller(real)

    def rmdir(self, path):
        passed_through(os.rmdir)(self._real(path))

    def unlink(self, path):
        passed_through(os.unlink)(self._real(path))

    def rename(self, old, new):
        passed_through(os.rename)(self._real(old), self._real(new))

    def link(self, target, source):
        passed_through(os.link)(self._real(source), self._real(target))

    def symlink(self, target, source):
        real = self._real(target)
        passed_through(os.symlink)(source, real)
        self._give_to_caller(real)

    def statfs(self, path):
        disk = passed_through(os.statvfs)(self._real(path))
        fields = {key: getattr(disk, key) for key in ("f_bsize", "f_frsize", "f_blocks", "f_bfree", "f_bavail",
                                                       "f_files", "f_ffree", "f_favail", "f_namemax")}
        if not self.faults.room_reported():
            fields["f_bfree"] = fields["f_bavail"] = 0
        return fields

    def getxattr(self, path, name, position=0):
        return passed_through(os.getxattr)(self._real(path), name, follow_symlinks=False)

    def listxattr(self, path):
        self.faults.look("listxattr", path)
        return passed_through(os.listxattr)(self._real(path), follow_symlinks=False)

    def setxattr(self, path, name, value, options, position=0):
        passed_through(os.setxattr)(self._real(path), name, value, options, follow_symlinks=False)

    def removexattr(self, path, name):
        passed_through(os.removexattr)(self._real(path), name, follow_symlinks=False)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    folder, mount_point, control = sys.argv[1:]
    # Nothing kept in the kernel between two calls: every look reaches the file system.
    FUSE(FaultFs(os.path.abspath(folder), Faults(os.path.abspath(control))), mount_point, foreground=False,
         nothreads=True, allow_other=True, default_permissions=True, use_ino=True, attr_timeout=0,
         entry_timeout=0, negative_timeout=0, fsname="fault_fs")


if __name__ == "__main__":
    main()
