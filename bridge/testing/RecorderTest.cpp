#include "RecorderTest.h"

#include "JavaValues.h"

namespace bvx::testing {

void answer(const char* method, jobject value) {
    standinAnswer(method, value);
    // The caller's reference ends here, so one object cannot be passed to answer twice.
    deleteGlobal(value);
}

// The argument's C++ type picks the box: 1 gives an Integer, 1.0 a Double, 1.0f a Float. A plain
// long matches no overload exactly and is ambiguous.
void answerBoxed(const char* method, double value) { answer(method, javaDouble(value)); }
void answerBoxed(const char* method, float value) { answer(method, javaFloat(value)); }
void answerBoxed(const char* method, long long value) { answer(method, javaLong(value)); }
void answerBoxed(const char* method, int value) { answer(method, javaInteger(value)); }
void answerBoxed(const char* method, short value) { answer(method, javaShort(value)); }
void answerBoxed(const char* method, signed char value) { answer(method, javaByte(value)); }
void answerBoxed(const char* method, bool value) { answer(method, javaBoolean(value)); }

::testing::AssertionResult lastCallHas(const std::string& text) {
    std::string call = standinLastCall();
    if (call.find(text) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << call << " does not hold " << text;
}

::testing::AssertionResult lastCallEndsWith(const std::string& tail) {
    std::string call = standinLastCall();
    // The size test comes first because the subtraction is unsigned: a 3-character call with a
    // 5-character tail would wrap around and make compare throw.
    if (call.size() >= tail.size() && call.compare(call.size() - tail.size(), tail.size(), tail) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << call << " does not end with " << tail;
}

::testing::AssertionResult lastArgumentIs(int index, jobject expected) {
    jobject argument = standinLastArgument(index);
    bool same = sameObject(argument, expected);  // two nulls are the same
    deleteGlobal(argument);
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "argument " << index << " of " << standinLastCall();
}

::testing::AssertionResult lastArrayArgumentIs(int index, const std::vector<jobject>& expected) {
    jobject array = standinLastArgument(index);
    if (!array) return ::testing::AssertionFailure() << "argument " << index << " of " << standinLastCall() << " is null";
    std::vector<jobject> elements = javaArrayElements(array);
    deleteGlobal(array);
    bool same = elements.size() == expected.size();
    // Equal sizes are settled first, so expected[i] stays in range; a mismatch ends the loop, yet
    // all elements are still released below.
    for (size_t i = 0; same && i < elements.size(); ++i) same = sameObject(elements[i], expected[i]);
    for (jobject e : elements) deleteGlobal(e);
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "argument " << index << " of " << standinLastCall()
                                         << " does not hold the given objects in order";
}

}  // namespace bvx::testing
