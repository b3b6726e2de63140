#pragma once
// Small helpers of the tests of the spectrum, information and proxy classes: native values from
// and to plain C++ values, and wrappers bound to Java objects that a test made.

#include <string>
#include <vector>

#include "JString.h"
#include "JStringArray.h"
#include "JavaValues.h"
#include "ValueArrays.h"

namespace bvx::testing {

inline std::string text(const JString& s) { return s.getASCII() ? s.getASCII() : "<no text>"; }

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

// A new test device (standin.fixture.ProxyDevice): a USB spectrometer whose Java class implements
// every device interface of the driver.
inline jobject newProxyDevice() { return newJavaObject("standin/fixture/ProxyDevice", "()V", {}); }

}  // namespace bvx::testing
