/*
 * Builds small seccomp programs that look at a system call's number, and where needed its
 * arguments, and either answer with an error or let it through. Each function hands its program to
 * one shared installer and returns whether the kernel took it. Child processes inherit the filter.
 */
#include "refused_calls.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>

namespace sorvanta::testing {

namespace {

template <std::size_t N>
bool Install(sock_filter (&filter)[N]) {
    // The kernel copies the program during the call, so the caller's local array may go
    // afterwards. Without no_new_privs, a process lacking CAP_SYS_ADMIN may not install a filter.
    sock_fprog program{static_cast<unsigned short>(N), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}  // namespace

bool RefuseRoomClaims() {
    // Jump counts are relative to the next instruction: 0 falls through to the error, 1 skips it.
    // Adding an instruction means recounting them.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fallocate, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return Install(filter);
}

// The flag of O_TMPFILE beside O_DIRECTORY, in the low half of open's and openat's flags.
bool RefuseUnnamedFiles(int error) {
    // O_DIRECTORY is masked out, or plain opens of folders would be refused too.
    constexpr unsigned kUnnamedFlag = O_TMPFILE & ~O_DIRECTORY;
    const auto refused = static_cast<unsigned>(SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA));
    // The flags are open's second argument but openat's third, so each branch loads its own before
    // both meet at the flag test.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_open, 0, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])),
        BPF_JUMP(BPF_JMP | BPF_JA, 2, 0, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kUnnamedFlag, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, refused),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return Install(filter);
}

// A call's size is a 64-bit argument: refused where its high half is not zero or its low half is
// above the bound.
bool RefuseWritesBeyond(unsigned bytes, int error) {
    // Filters load 32 bits at a time; the high half lies 4 bytes further on. With a bound of 4096,
    // a count of 4096 passes and 4097 fails; 4 GiB + 1 fails by its high half, though its low half
    // is 1.
    constexpr unsigned kCount = offsetof(seccomp_data, args[2]), kLength = offsetof(seccomp_data, args[3]);
    const auto refused = static_cast<unsigned>(SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA));
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_write, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_pwrite64, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fallocate, 4, 9),
        // write, pwrite: the count
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kCount + 4),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 6),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kCount),
        BPF_JUMP(BPF_JMP | BPF_JGT | BPF_K, bytes, 4, 5),
        // fallocate: the length
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kLength + 4),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kLength),
        BPF_JUMP(BPF_JMP | BPF_JGT | BPF_K, bytes, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, refused),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return Install(filter);
}

}  // namespace sorvanta::testing
