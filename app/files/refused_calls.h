#pragma once
// Test helper (Linux): makes the calling process's file systems refuse what some file systems
// refuse, through a seccomp filter that answers the call with an error (for good: call it in a
// child process).

#include <cerrno>

namespace sorvanta::testing {

// No room is claimed ahead (fallocate), as on ext2, ext3 and NFS: the C library then claims it
// itself by reading and writing the file, block by block.
bool RefuseRoomClaims();

// No file is made without a name (O_TMPFILE), as on vfat, NFS and older kernels; or, given another
// error, none for that reason (EMFILE: no descriptor left for it).
bool RefuseUnnamedFiles(int error = EOPNOTSUPP);

// Writes and room claims of more than `bytes` at once (write, pwrite, fallocate) fail with `error`,
// as where the user's quota has no more than that left (EDQUOT) on a kernel that offers no quotas.
bool RefuseWritesBeyond(unsigned bytes, int error);

}  // namespace sorvanta::testing
