#pragma once
// Small helpers of the driver's tests: the bridge's value helpers and Java values, and a test
// device that implements every device interface of the driver.

#include <jni.h>

#include "JavaValues.h"
#include "ValuesForTests.h"

namespace bvx::testing {

// A new test device (standin.fixture.ProxyDevice): a USB spectrometer whose Java class implements
// every device interface of the driver.
inline jobject newProxyDevice() { return newJavaObject("standin/fixture/ProxyDevice", "()V", {}); }

}  // namespace bvx::testing
