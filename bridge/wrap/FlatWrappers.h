#pragma once
// Flat-function support for wrapper classes: pointer arguments that may be null, and results
// written into an object that the caller made.

#include <memory>
#include <type_traits>
#include <utility>

#include "BaseJavaClass.h"
#include "ClassBinding.h"
#include "FlatSupport.h"
#include "ObjectArray.h"
#include "ThreadAttachment.h"
#include "WrapperAccess.h"

namespace bvx::flat {

// The object that a flat function of class C was given, as a C. C has no types to keep a caller
// from passing any wrapper's handle for any other, and using a wrapper of another class as a C
// would be undefined, so the handle is looked at through the base that every wrapper has first:
// - a wrapper of class C (or of a class derived from it) is used as it is;
// - a wrapper of another class whose Java object is an instance of C's Java class (a Vector's
//   handle given for a Collection) is used through a temporary C that holds the same Java object;
// - any other handle gives no object: the function answers its default and calls nothing, its
//   static members too.
template <class C>
class Receiver {
public:
    explicit Receiver(C* handle) noexcept {
        static_assert(std::is_base_of_v<BaseJavaClass, C>, "a receiver is a wrapper");
        if (!handle) return;
        // Every wrapper class derives from BaseJavaClass alone, so its handle is that base's address.
        auto* wrapper = static_cast<BaseJavaClass*>(static_cast<void*>(handle));
        object_ = dynamic_cast<C*>(wrapper);
        if (!object_ && wrapper->getObject()) {
            try {
                standInFor(*wrapper);
            } catch (...) {
            }
        }
    }

    C* get() const { return object_; }

private:
    void standInFor(BaseJavaClass& wrapper) {
        AttachScope scope(ThreadEnding::StayAttached);
        ClassBinding& own = detail::Access::binding<C>();
        own.resolve(scope.env(), detail::Access::layer(wrapper));  // no C may have been made yet
        if (!wrapper.holdsInstanceOf(scope.env(), own)) return;
        standIn_.reset(detail::Access::newUnbound<C>());
        standIn_->setObject(scope.env(), wrapper.getObject());
        object_ = standIn_.get();
    }

    C* object_ = nullptr;
    std::unique_ptr<C> standIn_;
};

template <class C>
Receiver<C> receiver(C* handle) noexcept {
    return Receiver<C>(handle);
}

// The bodies of FlatSupport.h, on the object that a receiver gives.
template <class R, class C, class F>
R call(Receiver<C>&& object, F&& body) noexcept {
    return call<R>(object.get(), std::forward<F>(body));
}
template <class C, class F>
void run(Receiver<C>&& object, F&& body) noexcept {
    run(object.get(), std::forward<F>(body));
}

// Deletes the wrapper that a "_Destroy" function was given, through the base that every wrapper
// has (its destructor is virtual): a handle of another class is deleted as the object it is.
template <class C>
void destroyWrapper(C* handle) noexcept {
    delete static_cast<BaseJavaClass*>(static_cast<void*>(handle));
}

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
template <class C, class T, class F>
void result(Receiver<C>&& object, T* out, F&& body) noexcept {
    result(object.get(), out, std::forward<F>(body));
}

}  // namespace bvx::flat
