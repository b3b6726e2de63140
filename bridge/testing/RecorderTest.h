#pragma once
// The recorder behind the generated Java stand-ins, from tests: a fixture that starts each test
// from a recorder without calls or answers and fails a test that leaves a registered reference
// behind, and small steps that make stand-in methods answer and look at what they received.

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "JavaInspector.h"

namespace bvx::testing {

class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        standinReset();
        baseline = liveReferences();
    }
    void TearDown() override {
        standinReset();
        EXPECT_EQ(liveReferences(), baseline);
    }

    int baseline = 0;
};

// Makes every stand-in method of this name answer `value`, a new global reference that the
// recorder keeps (and this releases), until the recorder is reset.
void answer(const char* method, jobject value);
// The same with a boxed Java double, float, long, int, short, byte or boolean.
void answerBoxed(const char* method, double value);
void answerBoxed(const char* method, float value);
void answerBoxed(const char* method, long long value);
void answerBoxed(const char* method, int value);
void answerBoxed(const char* method, short value);
void answerBoxed(const char* method, signed char value);
void answerBoxed(const char* method, bool value);

// Whether the last recorded call's text (a class-qualified method with its signature and
// arguments) holds `text`, or ends with `tail` (its head prints the receiver's class).
::testing::AssertionResult lastCallHas(const std::string& text);
::testing::AssertionResult lastCallEndsWith(const std::string& tail);

// Whether the last recorded call's argument `index` is this Java object (null: a Java null), or a
// Java object array of exactly these objects in order (null for a null element). Ask before
// looking at the call's text: printing an argument can record a call of its own.
::testing::AssertionResult lastArgumentIs(int index, jobject expected);
::testing::AssertionResult lastArrayArgumentIs(int index, const std::vector<jobject>& expected);

}  // namespace bvx::testing
