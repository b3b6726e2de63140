#pragma once
// Test helper (Linux): an action run by a user who may not do everything, and the end of a child. Tests run as root in CI,
// and root passes every permission check, so what a user may not write is tried in a child process
// that gives root's rights up first.

#include <sys/types.h>

#include <functional>

namespace sorvanta::testing {

// The user and group that the child acts as: "nobody" when the test runs as root, else the user
// who runs it.
struct UnprivilegedUser {
    uid_t uid;
    gid_t gid;
};
UnprivilegedUser UnprivilegedIds();

// Whether the test may make files of another user than the child's (it runs as root).
bool CanMakeAnotherUsersFiles();

// Makes the calling process (a child of the test) that user for good where the test runs as root:
// false where it could not.
bool BecomeUnprivileged(const UnprivilegedUser& user);

// Runs `action` in a child process as that user and returns what it returned (0 to 254), or -1
// where the child could not drop root's rights or did not end normally.
int RunUnprivileged(const std::function<int()>& action);

// Waits for the child process to end: its exit status, or -1 where it did not end normally (a
// signal killed it).
int ExitStatusOf(pid_t child);

}  // namespace sorvanta::testing
