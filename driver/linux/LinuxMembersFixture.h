#pragma once
// The fixture of the member tests of the Linux-edition classes: a recorder without calls or answers
// at the start of each test, no reference left behind at its end, and ways to make the stand-ins
// answer Java values chosen by the test and to look at what they received.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverTypesForTests.h"
#include "JavaInspector.h"

namespace bvx::testing {

inline jvalue javaInt(int value) {
    jvalue v;
    v.i = value;
    return v;
}

class LinuxMembers : public ::testing::Test {
protected:
    void SetUp() override {
        standinReset();
        baseline = liveReferences();
    }
    void TearDown() override {
        standinReset();
        EXPECT_EQ(liveReferences(), baseline);
    }

    // Makes every stand-in method of this name answer `value`, a new global reference that the
    // recorder keeps (and this releases).
    static void answer(const char* method, jobject value) {
        standinAnswer(method, value);
        deleteGlobal(value);
    }
    // The same with a Java double, float, long, int or byte (boxed for the recorder).
    static void answerBoxed(const char* method, double value);
    static void answerBoxed(const char* method, float value);
    static void answerBoxed(const char* method, long long value);
    static void answerBoxed(const char* method, int value);
    static void answerBoxed(const char* method, signed char value);
    static jobject newJavaShorts(const std::vector<short>& values);
    static jobject newJavaInts(const std::vector<int>& values);
    static jobject newJavaStrings(const std::vector<std::string>& values);

    // Whether the last recorded call's text holds `text` (a class-qualified method with its
    // signature and arguments, or a part of it).
    static ::testing::AssertionResult lastCallHas(const std::string& text) {
        std::string call = standinLastCall();
        if (call.find(text) != std::string::npos) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << call << " does not hold " << text;
    }
    // Whether the last recorded call's argument `index` is this Java object. Ask before looking at
    // the call's text: printing an argument can record a call of its own.
    static bool lastArgumentIs(int index, jobject expected) {
        jobject argument = standinLastArgument(index);
        bool same = argument && sameObject(argument, expected);
        if (argument) deleteGlobal(argument);
        return same;
    }
    // The Java objects in the last recorded call's argument `index`, a Java object array.
    static std::vector<jobject> lastArrayArgument(int index);
    static void release(const std::vector<jobject>& references) {
        for (jobject r : references)
            if (r) deleteGlobal(r);
    }

    int baseline = 0;
};

}  // namespace bvx::testing
