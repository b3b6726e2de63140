#pragma once
// The flat functions of the wrapper arrays, written once for every array class.

#include <algorithm>

#include "FlatSupport.h"
#include "ObjectArray.h"

namespace bvx::flat {

// A new array whose elements share the Java objects of the wrappers that `count` pointers name.
template <class A>
A* createArray(typename A::element_type** elements, int count) noexcept {
    A* array = create<A>();
    if (array) run(array, [&](A& a) { a.setObjectsFrom(elements, count); });
    return array;
}

template <class A>
void setArrayObjects(A* array, typename A::element_type** elements, int count) noexcept {
    run(array, [&](A& a) { a.setObjectsFrom(elements, count); });
}

// Binds the caller's wrapper to element `index`'s Java object (unbound outside the array).
template <class A>
void arrayElementAt(A* array, int index, typename A::element_type* result) noexcept {
    if (!result) return;
    run(array, [&](A& a) {
        bool inside = index >= 0 && index < a.getLength();
        result->setObjectFirstTime(inside ? a.getObjects()[index].getObject() : nullptr);
    });
}

// New wrappers sharing the first elements' Java objects, at most `count` of them; the caller
// destroys each. Returns how many were made.
template <class A>
int copyArrayObjectsInto(A* array, typename A::element_type** out, int count) noexcept {
    using T = typename A::element_type;
    if (!array || !out) return 0;
    int n = std::min(count, array->getLength());
    int made = 0;
    for (; made < n; ++made) {
        out[made] = create<T>(array->getObjects()[made]);
        if (!out[made]) break;
    }
    return made;
}

}  // namespace bvx::flat
