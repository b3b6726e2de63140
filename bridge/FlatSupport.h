#pragma once
// Building blocks of the flat (extern "C") functions: no C++ exception may cross them, a null
// object pointer is a no-op returning the default, and "_Destroy" accepts null.

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace bvx::flat {

// A new heap object, or null when it cannot be made.
template <class C, class... A>
C* create(A&&... args) noexcept {
    try {
        return new C(std::forward<A>(args)...);
    } catch (...) {
        return nullptr;
    }
}

template <class C>
void destroy(C* object) noexcept {
    delete object;
}

// Runs `body` for a non-null object; a null object, or an exception, gives `fallback`.
template <class O, class R, class F>
R call(O* object, R fallback, F&& body) noexcept {
    if (!object) return fallback;
    try {
        return body(*object);
    } catch (...) {
        return fallback;
    }
}

// As above, with the result type's default as the fallback.
template <class R, class O, class F>
R call(O* object, F&& body) noexcept {
    return call(object, R{}, std::forward<F>(body));
}

// The same for functions without a result.
template <class O, class F>
void run(O* object, F&& body) noexcept {
    if (!object) return;
    try {
        body(*object);
    } catch (...) {
    }
}

}  // namespace bvx::flat
