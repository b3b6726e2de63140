#pragma once
// Small helpers of the processing library's tests: native values from and to plain C++ values,
// and a fixture that fails a test which leaves a registered Java reference behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JString.h"
#include "JavaInspector.h"
#include "RecorderTest.h"
#include "ValuesForTests.h"
#include "ValueArrays.h"

namespace varq_test {

using Values = std::vector<double>;

inline DoubleArray doubles(const Values& v) { return bvx::testing::arrayOf<DoubleArray>(v); }

using bvx::testing::text;
using bvx::testing::values;

// The call that the recorder of the generated stand-ins saw last, and a clean recorder per test.
inline std::string lastCall() { return bvx::testing::standinLastCall(); }

using VarqTest = bvx::testing::RecorderTest;

// Element-wise comparison within a tolerance.
inline void expectNear(const Values& actual, const Values& expected, double tolerance = 1e-9) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

}  // namespace varq_test
