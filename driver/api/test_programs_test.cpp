// The test program wrappers over recording Java stand-ins: each program's static main receives
// the native argument list as a Java String[] (none, non-ASCII, empty and unset strings), with
// or without a Java object of its own, and the QTM7500 steps reach their Java methods.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "IrradCalTest.h"
#include "JavaInspector.h"
#include "KMTBenchTest.h"
#include "Kalvador_flat.h"
#include "QTM7500USBTest.h"
#include "Test.h"

namespace {

using bvx::testing::standinAnswerThrowing;
using bvx::testing::standinCallCount;
using bvx::testing::standinLastCall;

// Strings with text, and null entries for strings never set.
JStringArray arguments(const std::vector<const char*>& texts) {
    // The strings live only until this function returns, while the tests use the array afterwards.
    // The array must therefore not depend on these elements.
    std::vector<JString> strings(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) strings[i].setASCII(texts[i]);
    return JStringArray(strings.data(), static_cast<int>(strings.size()));
}

// Method name and descriptor as the recorder writes them. The class name goes before it and the
// bracketed arguments after it.
const std::string kMain = ".main([Ljava/lang/String;)V";

// The create, main and destroy functions come in as pointers, from which the compiler deduces the
// program class. One body thus serves every wrapper with this flat shape.
template <class Program>
void expectMainReaches(const std::string& javaClass, Program* (*create)(), void (*runMain)(Program*, JStringArray*),
                       void (*destroy)(Program*)) {
    SCOPED_TRACE(javaClass);
    Program* program = create();
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(program->isWrappedObjectNull(), 0);

    JStringArray none;
    runMain(program, &none);
    // The outer brackets enclose the argument list and the inner ones the String array, so no
    // arguments still means an empty array and not null.
    EXPECT_EQ(standinLastCall(), javaClass + kMain + "[[]]");

    JStringArray some = arguments({"-v", "Grüße", "日本語", "", nullptr});
    runMain(program, &some);
    // The empty string shows as nothing between two commas and the unset one as null, so the two
    // remain distinct in Java.
    EXPECT_EQ(standinLastCall(), javaClass + kMain + "[[-v, Grüße, 日本語, , null]]");
    destroy(program);
}

TEST(TestPrograms, EachMainReceivesItsArguments) {
    expectMainReaches("com.brevant.tests.QTM7500USBTest", QTM7500USBTest_Create, QTM7500USBTest_main,
                      QTM7500USBTest_Destroy);
    expectMainReaches("com.brevant.tests.IrradCalTest", IrradCalTest_Create, IrradCalTest_main, IrradCalTest_Destroy);
    expectMainReaches("com.brevant.tests.KMTBenchTest", KMTBenchTest_Create, KMTBenchTest_main, KMTBenchTest_Destroy);
    expectMainReaches("com.brevant.wispane.tests.Test", Test_Create, Test_main, Test_Destroy);
}

TEST(TestPrograms, MainNeedsOnlyTheJavaClass) {
    // The setting lives in the recorder and not in the wrapper. It is switched back right after
    // the one construction, or later constructors would fail as well.
    standinAnswerThrowing("<init>", true);  // the Java constructor fails: no object to bind
    QTM7500USBTest unbound;
    standinAnswerThrowing("<init>", false);
    ASSERT_EQ(unbound.isWrappedObjectNull(), 1);

    JStringArray args = arguments({"--bench"});
    unbound.main(args);
    EXPECT_EQ(standinLastCall(), "com.brevant.tests.QTM7500USBTest" + kMain + "[[--bench]]");
    // The count is taken after main has run. It must stay the same, since a step on an unbound
    // wrapper returns without calling Java.
    const int calls = standinCallCount();
    unbound.initialize();  // an instance step needs the object
    EXPECT_EQ(standinCallCount(), calls);
}

TEST(TestPrograms, TheQtm7500StepsReachTheirJavaMethodsInAnyOrder) {
    QTM7500USBTest test;
    const std::string qtm = "com.brevant.tests.QTM7500USBTest.";
    struct Step {
        std::string call;
        std::function<void()> run;
    } steps[] = {
        {"getSpectrum()[D[]", [&] { EXPECT_EQ(test.getSpectrum().getLength(), 3); }},
        {"setChannelMux(I)V[3]", [&] { QTM7500USBTest_setChannelMux(&test, 3); }},
        {"runIndependent()V[]", [&] { test.runIndependent(); }},
        {"readInfo(I)Ljava/lang/String;[-2]",
         [&] { EXPECT_EQ(std::string(test.readInfo(-2).getASCII()).rfind("answer ", 0), 0u); }},
        {"initialize()V[]", [&] { QTM7500USBTest_initialize(&test); }},
        {"getNumChannels()I[]", [&] { QTM7500USBTest_getNumChannels(&test); }},
        {"setRotatorTrue()V[]", [&] { test.setRotatorTrue(); }},
        {"runDriverDependent()V[]", [&] { QTM7500USBTest_runDriverDependent(&test); }},
        {"setEndpoints()V[]", [&] { test.setEndpoints(); }},
    };
    // Each step is checked before the next one runs, because only the latest call is compared. The
    // table places initialize fifth, after getSpectrum and others, so no step depends on it.
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(standinLastCall(), qtm + step.call);
    }
}

}  // namespace
