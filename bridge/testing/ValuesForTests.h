#pragma once
// Native values of the bridge from and to plain C++ values in tests, and wrappers bound to Java
// objects that a test made.

#include <jni.h>

#include <string>
#include <vector>

#include "JString.h"
#include "JStringArray.h"
#include "ValueArrays.h"

namespace bvx::testing {

// A string's text; "<no text>" for a string without one (or no string).
inline std::string text(const JString& s) { return s.getASCII() ? s.getASCII() : "<no text>"; }
inline std::string text(const JString* s) { return s ? text(*s) : "<no text>"; }

// The texts of a string array, in order.
inline std::vector<std::string> texts(const JStringArray& strings) {
    std::vector<std::string> out;
    for (int i = 0; i < strings.getLength(); ++i) out.push_back(text(strings.getObjects()[i]));
    return out;
}

inline JString jstring(const char* text) {
    JString s;
    s.setASCII(text);
    return s;
}

template <class A>
std::vector<typename A::value_type> values(const A& array) {
    return {array.begin(), array.end()};
}

template <class A>
A arrayOf(const std::vector<typename A::value_type>& v) {
    return A(v.data(), static_cast<int>(v.size()));
}

// A wrapper of class W (made with its default constructor) bound to `reference`, a new global
// reference that it adopts.
template <class W>
W boundTo(jobject reference) {
    W wrapper;
    wrapper.setObjectFirstTime(reference);
    return wrapper;
}

}  // namespace bvx::testing
