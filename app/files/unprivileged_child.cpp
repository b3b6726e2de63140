#include "unprivileged_child.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace sorvanta::testing {

UnprivilegedUser UnprivilegedIds() {
    if (!CanMakeAnotherUsersFiles()) return {::getuid(), ::getgid()};
    const passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr ? UnprivilegedUser{nobody->pw_uid, nobody->pw_gid} : UnprivilegedUser{65534, 65534};
}

bool CanMakeAnotherUsersFiles() { return ::geteuid() == 0; }

bool BecomeUnprivileged(const UnprivilegedUser& user) {
    if (!CanMakeAnotherUsersFiles()) return true;
    // Groups first: once the user is nobody, it may change them no more.
    if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) return false;
    return ::setuid(0) != 0;  // root's rights were given up for good
}

int RunUnprivileged(const std::function<int()>& action) {
    const UnprivilegedUser user = UnprivilegedIds();  // looked up before the fork
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (!BecomeUnprivileged(user)) ::_exit(255);
        ::_exit(action() & 0xFF);
    }
    const int result = ExitStatusOf(child);
    return result == 255 ? -1 : result;
}

int ExitStatusOf(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace sorvanta::testing
