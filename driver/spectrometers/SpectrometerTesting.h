#pragma once
// What the tests of the spectrometer classes share: constructor tables and empty results. (Identifier
// checks: BindingInspector.h; the recorder fixture: RecorderTest.h; Java values: JavaValues.h.)

#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <string>
#include <vector>

#include "BaseJavaClass.h"
#include "BindingInspector.h"
#include "JavaInspector.h"
#include "JavaValues.h"
#include "RecorderTest.h"

namespace bvx::testing {

// One constructor under test: what it makes, and the Java constructor that it calls (the text the
// recorder keeps of the last Java call; null: no Java call and no Java object), with the Java
// object that Java receives first and the Java class of the object made, where they matter.
struct Construction {
    const char* what;
    std::function<BaseJavaClass*()> make;
    const char* javaConstructor;
    jobject firstArgument = nullptr;
    const char* javaClass = nullptr;
};

// Each construction binds its class, and makes the Java object of its kind or none.
inline void expectConstructions(const std::vector<Construction>& cases) {
    for (const Construction& c : cases) {
        SCOPED_TRACE(c.what);
        standinReset();
        BaseJavaClass* made = c.make();
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made->getClass(), nullptr);
        if (!c.javaConstructor) {
            EXPECT_EQ(made->isWrappedObjectNull(), 1);
            EXPECT_EQ(standinCallCount(), 0) << standinLastCall();
        } else {
            EXPECT_EQ(made->isWrappedObjectNull(), 0);
            if (c.firstArgument) {
                jobject argument = standinLastArgument(0);
                EXPECT_TRUE(sameObject(argument, c.firstArgument));
                deleteGlobal(argument);
            }
            if (c.javaClass) {
                EXPECT_TRUE(isInstanceOf(made->getObject(), c.javaClass)) << c.javaClass;
            }
            EXPECT_NE(standinLastCall().find(c.javaConstructor), std::string::npos) << standinLastCall();
        }
        delete made;
    }
}

// A member whose Java method answers null or throws, and whether its result is then empty.
struct EmptyResult {
    const char* method;
    std::function<bool()> isEmpty;
};

// Each member gives an empty result when its Java method answers null and when it throws; after
// each, `next` still reaches Java and leaves a last call holding `nextCall`.
inline void expectEmptyResults(const std::vector<EmptyResult>& cases, const std::function<void()>& next,
                               const std::string& nextCall) {
    for (bool throwing : {false, true}) {
        for (const EmptyResult& c : cases) {
            SCOPED_TRACE(std::string(c.method) + (throwing ? " throws" : " answers null"));
            if (throwing)
                standinAnswerThrowing(c.method, true);
            else
                standinAnswerNull(c.method, true);
            EXPECT_TRUE(c.isEmpty());
            standinReset();
            next();
            EXPECT_NE(standinLastCall().find(nextCall), std::string::npos) << standinLastCall();
        }
    }
}

}  // namespace bvx::testing
