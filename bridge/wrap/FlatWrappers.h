#pragma once
// Flat-function support for wrapper classes: pointer arguments that may be null, and results
// written into an object that the caller made.

#include <memory>
#include <type_traits>
#include <utility>

#include "BaseJavaClass.h"
#include "FlatSupport.h"
#include "ObjectArray.h"
#include "ThreadAttachment.h"
#include "WrapperAccess.h"

namespace bvx::flat {

// A flat function's pointer argument as the reference that the member takes. A null pointer
// stands for an empty value: a string without text, an empty array, an unbound wrapper.
template <class T>
class Ref {
public:
    explicit Ref(T* pointer) : pointer_(pointer) {}
    operator T&() {
        if (pointer_) return *pointer_;
        if (!empty_) {
            if constexpr (std::is_base_of_v<BaseJavaClass, T>)
                empty_.reset(detail::Access::newUnbound<T>());
            else
                empty_.reset(new T());
        }
        return *empty_;
    }

private:
    T* pointer_;
    std::unique_ptr<T> empty_;
};

template <class T>
Ref<T> ref(T* pointer) {
    return Ref<T>(pointer);
}

// Writes a member's result into the caller's object: a wrapper adopts the result's Java object
// (attaching the thread if need be), a value takes the result's contents. Delivering wrappers
// leaves the thread attached, for a wrapper array too: whether or not the caller's array held
// wrappers before (whose destructors would attach) must not decide how the thread ends.
template <class T, class R>
void store(T* out, R&& value) {
    if constexpr (std::is_base_of_v<BaseJavaClass, T>) {
        out->setObjectFirstTime(value.getObject());
    } else if constexpr (std::is_base_of_v<ObjectArrayBase, T>) {
        AttachScope scope(ThreadEnding::StayAttached);
        *out = std::forward<R>(value);
    } else {
        *out = std::forward<R>(value);
    }
}

// The body of a flat function with a string, array or wrapper result: nothing happens for a null
// object or result pointer.
template <class O, class T, class F>
void result(O* object, T* out, F&& body) noexcept {
    if (!object || !out) return;
    try {
        store(out, body(*object));
    } catch (...) {
    }
}

}  // namespace bvx::flat
