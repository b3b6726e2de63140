#pragma once
// Keeps the actions that the process takes on the signals that end it (SIGTERM, SIGINT and SIGHUP)
// across a scope, and puts them back when the scope ends.
//
// A Java VM started in the scope takes these signals over and answers them by calling exit() from
// a thread of its own: the process's static objects are then destroyed while its other threads,
// the windows' among them, still use them. With the actions kept, the signals end the process as
// they would without the VM. Under Windows nothing is kept: no such signal reaches a program there.

#include <array>

#ifndef _WIN32
#include <signal.h>
#endif

namespace sorvanta {

class KeepTerminationSignals {
public:
    KeepTerminationSignals();
    ~KeepTerminationSignals();
    KeepTerminationSignals(const KeepTerminationSignals&) = delete;
    KeepTerminationSignals& operator=(const KeepTerminationSignals&) = delete;

private:
#ifndef _WIN32
    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};
    std::array<struct sigaction, kSignals.size()> actions{};
#endif
};

}  // namespace sorvanta
