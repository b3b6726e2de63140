#pragma once
// Arrays of wrappers of one Java class, for Java methods that take or return object arrays. An
// array owns one wrapper per element; each shares its Java object with the wrapper it was made
// from (and is registered with the reference counter on its own).

#include "CxxApi.h"

#include <jni.h>

#include <new>
#include <utility>

#include "AbstractArray.h"
#include "ThreadAttachment.h"
#include "WrapperAccess.h"

namespace bvx {

// Common base that lets the call helper recognise every wrapper array.
class ObjectArrayBase : public AbstractArray {};

template <class T>
class ObjectArray : public ObjectArrayBase {
public:
    using element_type = T;

    ObjectArray() noexcept = default;
    // Elements bound to the Java objects of `count` given wrappers.
    ObjectArray(const T* elements, int count) { assign(elements, count); }
    ObjectArray(const ObjectArray& other) : ObjectArrayBase() { assign(other.elements_, other.length); }
    ObjectArray(ObjectArray&& other) noexcept
        : elements_(std::exchange(other.elements_, nullptr)) {
        length = std::exchange(other.length, 0);
    }
    ObjectArray& operator=(const ObjectArray& other) {
        if (this != &other) assign(other.elements_, other.length);
        return *this;
    }
    ObjectArray& operator=(ObjectArray&& other) noexcept {
        if (this != &other) {
            replace(std::exchange(other.elements_, nullptr), std::exchange(other.length, 0));
        }
        return *this;
    }
    ~ObjectArray() { replace(nullptr, 0); }

    // The owned elements, valid until the array changes; null when it is empty.
    T* getObjects() { return elements_; }
    // A wrapper sharing element `index`'s Java object; an unbound one for an index outside the array.
    T getElementAt(int index) const {
        if (index < 0 || index >= length) return detail::Access::unbound<T>();
        return elements_[index];
    }
    // Replaces the elements with ones bound to the Java objects of `count` given wrappers, which
    // may be this array's own elements.
    void setObjects(const T* elements, int count) { assign(elements, count); }

    // Replaces the elements with ones bound to the Java objects of the wrappers that `count`
    // pointers name; a null pointer gives an unbound element.
    void setObjectsFrom(T* const* pointers, int count) {
        if (!pointers) count = 0;
        rebuild(count, [&](T* at, int i) {
            if (pointers[i])
                ::new (at) T(*pointers[i]);
            else
                detail::Access::constructBindOnly<T>(at);
        });
    }

    // Replaces the elements with ones that adopt `count` Java objects (global references).
    void adoptJavaObjects(JNIEnv* env, const jobject* objects, int count) {
        rebuild(count, [&](T* at, int i) { detail::Access::constructBindOnly<T>(at)->setObject(env, objects[i]); });
    }

private:
    static T* allocate(int count) { return static_cast<T*>(::operator new(sizeof(T) * static_cast<size_t>(count))); }

    // New elements are made before the old ones go, so the source may be this array's own.
    void assign(const T* source, int count) {
        if (!source) count = 0;
        rebuild(count, [&](T* at, int i) { ::new (at) T(source[i]); });
    }

    // Replaces the elements with `count` new ones, each made in place by `make(where, index)`.
    template <class Make>
    void rebuild(int count, Make&& make) {
        if (count < 1) {
            replace(nullptr, 0);
            return;
        }
        AttachScope scope(ThreadEnding::StayAttached);
        T* made = allocate(count);
        int built = 0;
        try {
            for (; built < count; ++built) make(made + built, built);
        } catch (...) {
            destroy(made, built);
            throw;
        }
        replace(made, count);
    }

    void replace(T* elements, int count) noexcept {
        destroy(elements_, length);
        elements_ = elements;
        length = count;
    }

    static void destroy(T* elements, int count) noexcept {
        for (int i = count - 1; i >= 0; --i) elements[i].~T();
        ::operator delete(elements);
    }

    T* elements_ = nullptr;
};

}  // namespace bvx
