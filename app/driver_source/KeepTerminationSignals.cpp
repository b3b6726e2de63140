/*
 * Given a null new action, sigaction only reports the current one, so the constructor fills the
 * array and the destructor installs each entry again.
 */
#include "KeepTerminationSignals.h"

namespace sorvanta {

#ifndef _WIN32

KeepTerminationSignals::KeepTerminationSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], nullptr, &actions[i]);
}

KeepTerminationSignals::~KeepTerminationSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &actions[i], nullptr);
}

#else

KeepTerminationSignals::KeepTerminationSignals() = default;
KeepTerminationSignals::~KeepTerminationSignals() = default;

#endif

}  // namespace sorvanta
