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

int RunUnprivileged(const std::function<int()>& action) {
    const UnprivilegedUser user = UnprivilegedIds();  // looked up before the fork
    const bool drop = CanMakeAnotherUsersFiles();
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        // Groups first: once the user is nobody, it may change them no more.
        if (drop && (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)) {
            ::_exit(255);
        }
        if (drop && ::setuid(0) == 0) ::_exit(255);  // root's rights were not given up for good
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
