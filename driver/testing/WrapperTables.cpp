#include "WrapperTables.h"

#include <gtest/gtest.h>

#include "JavaInspector.h"
#include "JavaValues.h"
#include "RecorderTest.h"

namespace bvx::testing {

void expectConstructions(const std::vector<Construction>& cases) {
    for (const Construction& c : cases) {
        SCOPED_TRACE(c.what);
        standinReset();
        BaseJavaClass* made = c.make();
        // A null wrapper ends the whole table here, since a gtest ASSERT returns from the
        // function; the EXPECT checks let the later rows run.
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made->getClass(), nullptr);
        if (c.made == Unbound) {
            EXPECT_EQ(made->isWrappedObjectNull(), 1);
            EXPECT_EQ(standinCallCount(), 0) << standinLastCall();
        } else {
            EXPECT_EQ(made->isWrappedObjectNull(), 0);
            const char* javaClass = c.javaClass ? c.javaClass : made->getClassName();
            EXPECT_TRUE(isInstanceOf(made->getObject(), javaClass)) << javaClass;
            // The arguments first: printing the call prints them, which a spectrometer records as a call.
            for (size_t i = 0; i < c.objects.size(); ++i) EXPECT_TRUE(lastArgumentIs(static_cast<int>(i), c.objects[i]));
            EXPECT_TRUE(lastCallHas(c.javaConstructor));
        }
        delete made;
    }
}

void expectEmptyResults(const std::vector<EmptyResult>& cases, const std::function<void()>& next,
                        const std::string& nextCall) {
    for (bool throwing : {false, true}) {
        for (const EmptyResult& c : cases) {
            SCOPED_TRACE(std::string(c.method) + (throwing ? " throws" : " answers null"));
            if (throwing)
                standinAnswerThrowing(c.method, true);
            else
                standinAnswerNull(c.method, true);
            EXPECT_TRUE(c.isEmpty());
            // Placed after the failing member and before `next`, so that the last call checked
            // below is the one `next` made.
            standinReset();
            next();
            EXPECT_TRUE(lastCallHas(nextCall));
        }
    }
}

void expectJavaConstants(const char* javaClass, const std::vector<JavaConstant>& constants, bool bytes) {
    for (const JavaConstant& c : constants) {
        // Bytes are read as signed and widened to int: a Java byte with all bits set arrives as
        // -1, not 255, and the native constant must equal that.
        int java = bytes ? staticByteField(javaClass, c.name) : staticIntField(javaClass, c.name);
        EXPECT_EQ(c.native, java) << javaClass << "." << c.name;
    }
}

}  // namespace bvx::testing
