// What the .NET tests ask of the native side that no binding offers: the registrations that the
// Java reference counter holds, that is the Java objects and classes that live native wrappers
// hold. Only the binding can leave them behind, unlike the process's heap, which the VM's own
// threads grow and shrink as they please.

#include "JavaAccess.h"

// The registrations held; -1 when they cannot be read (no VM).
extern "C" __attribute__((visibility("default"))) int BvxTests_liveReferences() noexcept {
    try {
        return bvx::testing::processVm() ? bvx::testing::liveReferences() : -1;
    } catch (...) {
        return -1;
    }
}
