// The JNI call layer: its exact trace lines, silence when tracing is off, the exception check,
// and global references for every object result.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <regex>
#include <string>

#include "CapturedOutput.h"
#include "EnvWrapper.h"
#include "JNIBridge.h"
#include "JavaInspector.h"
#include "ThreadAttachment.h"

namespace {

using bvx::testing::CapturedOutput;

// Pointers print differently from run to run; compare the lines with them replaced by "P".
std::string withoutPointers(const std::string& text) {
    // Matches a lower-case hexadecimal address or "(nil)", the way glibc prints a null pointer.
    // Both become "P", so the compared lines cannot tell a null result from a real one: the failed
    // lookup of no/such/Class reads the same as a successful one.
    return std::regex_replace(text, std::regex("0x[0-9a-f]+|\\(nil\\)"), "P");
}

// Member order matters: attached is initialised first because env is read from it, and it is
// destroyed last, so the thread stays attached for as long as env and layer exist.
struct EnvWrapperTest : ::testing::Test {
    bvx::KeepAttached attached;
    JNIEnv* env = attached.env();
    EnvWrapper layer{JNIBridge::getInstance()};
};

// The classes, method IDs and map that the rows share are made before tracing is switched on, so
// the table's expected text covers nothing but each row's own calls.
TEST_F(EnvWrapperTest, TracesEachCallWithItsExactLines) {
    jclass stringClass = layer.FindClass(env, "java/lang/String");
    jmethodID length = layer.GetMethodID(env, stringClass, "length", "()I");
    jclass mapClass = layer.FindClass(env, "java/util/HashMap");
    jmethodID get = layer.GetMethodID(env, mapClass, "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
    jobject map = layer.NewObject(env, mapClass, layer.GetMethodID(env, mapClass, "<init>", "()V"));

    layer.setVerbose(1);
    struct Row {
        std::function<void()> call;
        const char* lines;
    } table[] = {
        {[&] { layer.FindClass(env, "java/lang/Integer"); },
         "FindClass(name: java/lang/Integer)\nResult is P, global value is P\n"},
        {[&] { layer.FindClass(env, "no/such/Class"); env->ExceptionClear(); },
         "FindClass(name: no/such/Class)\nResult is P, global value is P\n"},
        {[&] {
             jstring s = layer.NewStringUTF(env, "abc");
             layer.CallIntMethod(env, s, length);
             layer.DeleteGlobalRef(env, s);
         },
         "NewStringUTF(utf: abc)\nResult is P, global is P\nCallIntMethod(object: P, mid: P)\n"
         "Result is 3\nDeleteGlobalRef(ref: P)\n"},
        {[&] { layer.CallObjectMethod(env, map, get, map); },
         "CallObjectMethod(object: P, mid: P)\nResult is P, global is P\n"},
        {[&] {
             jdoubleArray a = layer.NewDoubleArray(env, 4);
             layer.GetArrayLength(env, a);
         },
         "NewDoubleArray(len: 4)\nResult is P, global is P\nGetArrayLength(array: P)\nResult is 4\n"},
        {[&] { layer.IsInstanceOf(env, map, mapClass); },
         "IsInstanceOf(obj: P, class P)\nResult is 1\n"},
        {[&] { layer.attachJVM(); }, "++Attaching to JVM++\n"},
    };
    // Each row gets its own capture of standard output (descriptor 1), so a mismatch belongs to
    // one row. The row with the unknown class clears its exception itself; left pending, it would
    // make the JNI calls of the following rows invalid.
    for (auto& row : table) {
        CapturedOutput out(1);
        row.call();
        EXPECT_EQ(withoutPointers(out.finish()), row.lines);
    }
    layer.setVerbose(0);
}

// Makes no setVerbose call of its own, so it depends on tracing being off for the fixture's new
// layer.
TEST_F(EnvWrapperTest, PrintsNothingWithTracingOff) {
    CapturedOutput out(1);
    jclass cls = layer.FindClass(env, "java/lang/String");
    jstring s = layer.NewStringUTF(env, "quiet");
    layer.CallIntMethod(env, s, layer.GetMethodID(env, cls, "length", "()I"));
    layer.DeleteGlobalRef(env, s);
    layer.DeleteGlobalRef(env, cls);
    EXPECT_EQ(out.finish(), "");
}

TEST_F(EnvWrapperTest, ObjectResultsAreGlobalAndNullStaysNull) {
    jclass system = layer.FindClass(env, "java/lang/System");
    EXPECT_EQ(env->GetObjectRefType(system), JNIGlobalRefType);
    jmethodID getProperty =
        layer.GetStaticMethodID(env, system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
    // System.getProperty answers null for a key that is not set, which gives a null object result
    // without any exception. There is then no reference to delete for it.
    jstring name = layer.NewStringUTF(env, "no.such.property");
    EXPECT_EQ(layer.CallStaticObjectMethod(env, system, getProperty, name), nullptr);
    layer.DeleteGlobalRef(env, name);
    layer.DeleteGlobalRef(env, system);
}

// Integer.parseInt throws NumberFormatException for this text, so the same call is made twice,
// first with the check off and then with it on. The result is 0 both times; what differs is
// whether the exception is still pending afterwards.
TEST_F(EnvWrapperTest, ExceptionCheckDescribesAndClears) {
    jclass integer = layer.FindClass(env, "java/lang/Integer");
    jmethodID parse = layer.GetStaticMethodID(env, integer, "parseInt", "(Ljava/lang/String;)I");
    jstring text = layer.NewStringUTF(env, "not a number");

    EXPECT_EQ(layer.CallStaticIntMethod(env, integer, parse, text), 0);
    EXPECT_TRUE(env->ExceptionCheck());  // with the check off, the exception stays pending
    // Needed before the second half: a pending exception must not be carried into further JNI
    // calls, and the later ExceptionCheck would otherwise not show what the layer did.
    env->ExceptionClear();

    layer.setCheckExceptions(1);
    // Captures standard error (descriptor 2), where the description of the exception is expected,
    // unlike the trace lines, which go to standard output.
    CapturedOutput described(2);
    EXPECT_EQ(layer.CallStaticIntMethod(env, integer, parse, text), 0);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_NE(described.finish().find("NumberFormatException"), std::string::npos);
    layer.DeleteGlobalRef(env, text);
    layer.DeleteGlobalRef(env, integer);
}

TEST_F(EnvWrapperTest, ACopyWorksAfterItsSourceIsGone) {
    auto* source = new EnvWrapper(JNIBridge::getInstance());
    source->setVerbose(0);
    EnvWrapper copy(*source);
    // The source goes before the copy's first call, so a copy that still relied on something the
    // source owned would fail here.
    delete source;
    jclass cls = copy.FindClass(env, "java/lang/Object");
    EXPECT_NE(cls, nullptr);
    copy.DeleteGlobalRef(env, cls);
}

// Where long has 64 bits, the input cannot be copied as raw memory into 32-bit jint elements. On a
// little-endian machine, -5 fills two slots with -5 and -1, so element 1 would read -1 instead of
// 70000. The second value also needs more than 16 bits.
TEST_F(EnvWrapperTest, LongElementsAreNarrowedToJavaInts) {
    jintArray a = layer.NewIntArray(env, 2);
    const long values[2] = {-5, 70000};
    layer.SetIntArrayRegion(env, a, 0, 2, values);
    jint* elements = layer.GetIntArrayElements(env, a, nullptr);
    EXPECT_EQ(elements[0], -5);
    EXPECT_EQ(elements[1], 70000);
    // JNI_ABORT frees the elements without copying them back, which is enough because they were
    // only read. The pointer must not be used after this.
    layer.ReleaseIntArrayElements(env, a, elements, JNI_ABORT);
    layer.DeleteGlobalRef(env, a);
}

}  // namespace
