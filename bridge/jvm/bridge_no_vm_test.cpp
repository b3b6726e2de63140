// A process that holds no JVM library: the bridge says it cannot create a VM and keeps running,
// and every operation is a no-op returning its default.

#include <gtest/gtest.h>

#include "BaseJavaClass.h"
#include "BaseJavaClassFlat.h"
#include "CapturedOutput.h"
#include "EnvWrapper.h"
#include "JString.h"
#include "JNIBridge.h"
#include "ThreadAttachment.h"
#include "common_classes.h"
#include "common_flat.h"

namespace {

TEST(BridgeWithoutVm, SaysSoAndAnswersDefaults) {
    bvx::testing::CapturedOutput standardError(2);
    JNIBridge* bridge = JNIBridge::getInstance();
    EXPECT_EQ(standardError.finish(), "Can't create JVM\n\r");
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->getJVM(), nullptr);
    EXPECT_EQ(bridge->getJavaEnv(), nullptr);
    EXPECT_EQ(bridge->getLocalEnv(), nullptr);
    EXPECT_EQ(bridge->attachCurrentThread(), nullptr);
    bridge->detachCurrentThread();
    bridge->shutdownJVM();
    JString label;
    EXPECT_EQ(bridge->addReference(nullptr, label, 42), 0);
    EXPECT_EQ(bridge->removeReference(nullptr, 42), -1);

    BaseJavaClass* wrapper = BaseJavaClass_Create();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(wrapper), 1);
    EXPECT_EQ(BaseJavaClass_getObject(wrapper), nullptr);
    BaseJavaClass other(*wrapper);
    EXPECT_EQ(BaseJavaClass_canCastInto(nullptr, wrapper, &other), 0);
    BaseJavaClass_castInto(nullptr, wrapper, &other);
    wrapper->setObjectFirstTime(nullptr);
    EXPECT_EQ(wrapper->getEnv(), nullptr);
    EXPECT_EQ(wrapper->findClass(nullptr), nullptr);
    BaseJavaClass_Destroy(wrapper);

    EnvWrapper layer(bridge);
    EXPECT_EQ(layer.attachJVM(), nullptr);
    layer.detachJVM();
    bvx::KeepAttached keep;
    EXPECT_EQ(keep.env(), nullptr);

    // A generated wrapper is made, answers its defaults and fills out-parameters with nothing.
    Vector* vector = Vector_Create();
    ASSERT_NE(vector, nullptr);
    EXPECT_EQ(Vector_size(vector), 0);
    Enumeration* elements = Enumeration_Create();
    Vector_elements(vector, elements);
    EXPECT_EQ(Enumeration_hasMoreElements(elements), 0);
    TableModelListenerArray* listeners = TableModelListenerArray_Create();
    DefaultTableModel* model = DefaultTableModel_Create_1(2, 2);
    AbstractTableModel_getTableModelListeners(model, listeners);
    EXPECT_EQ(TableModelListenerArray_getLength(listeners), 0);
    DefaultTableModel_Destroy(model);
    TableModelListenerArray_Destroy(listeners);
    Enumeration_Destroy(elements);
    Vector_Destroy(vector);
}

}  // namespace
