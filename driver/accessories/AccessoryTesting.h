#pragma once
// What the accessory tests share: a fixture that holds the Java side to its reference baseline and
// resets the stand-in recorder, and small steps on the recorder.

#include <gtest/gtest.h>
#include <jni.h>

#include "JavaInspector.h"
#include "JavaValues.h"

namespace bvx::testing::accessories {

// Every wrapper a test made is gone when it ends: the Java references are back to where they were.
struct AccessoryTest : ::testing::Test {
    int baseline = 0;
    void SetUp() override { baseline = liveReferences(); }
    void TearDown() override {
        standinReset();
        EXPECT_EQ(liveReferences(), baseline);
    }
};

// Makes the stand-in method answer `value` (a new global reference, released here).
inline void answer(const char* method, jobject value) {
    standinAnswer(method, value);
    deleteGlobal(value);
}

// Whether the last recorded call received `object` as its argument `index`.
inline bool lastArgumentIs(int index, jobject object) {
    jobject argument = standinLastArgument(index);
    bool same = sameObject(argument, object);
    if (argument) deleteGlobal(argument);
    return same;
}

inline jvalue intValue(int i) {
    jvalue v{};
    v.i = i;
    return v;
}
inline jvalue floatValue(float f) {
    jvalue v{};
    v.f = f;
    return v;
}

}  // namespace bvx::testing::accessories
