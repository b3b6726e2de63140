#pragma once
// What the call helper and the wrapper arrays need of a wrapper beyond its public interface.

#include "CxxApi.h"

#include <new>

#include "BaseJavaClass.h"

namespace bvx::detail {

struct Access {
    static EnvWrapper& layer(BaseJavaClass& wrapper) { return *wrapper.env; }

    // A wrapper of class W made in place, with its class bound and no Java object.
    template <class W>
    static W* constructBindOnly(void* where) {
        return ::new (where) W(BindOnly{});
    }

    // A wrapper of class W with its class bound and no Java object.
    template <class W>
    static W unbound() {
        return W(BindOnly{});
    }
    template <class W>
    static W* newUnbound() {
        return new W(BindOnly{});
    }

    // The class and identifiers of wrapper class W, for tests that check them against Java.
    template <class W>
    static ClassBinding& binding() {
        return W::binding();
    }
};

}  // namespace bvx::detail
