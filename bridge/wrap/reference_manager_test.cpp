// The registry: the bridge deletes a global reference when, and only when, its last
// registration goes.

#include <gtest/gtest.h>

#include "JNIBridge.h"
#include "JString.h"
#include "JStringArray.h"
#include "JavaInspector.h"
#include "ReferenceManager.h"
#include "ThreadAttachment.h"

namespace {

// Goes through the bridge, which does the counting and also deletes the reference. `attached`
// comes before `env` because env is initialized from it.
struct RegistryTest : ::testing::Test {
    bvx::KeepAttached attached;
    JNIEnv* env = attached.env();
    JNIBridge* bridge = JNIBridge::getInstance();
    JString label;
    RegistryTest() { label.setASCII("\nOBJECT test"); }
    // The key is the handle's own value widened to 64 bits, so two references to one Java object
    // count separately.
    static long long key(jobject o) { return static_cast<long long>(reinterpret_cast<intptr_t>(o)); }
};

// No cleanup is needed at the end: the removal that returns 0 also deletes the reference.
TEST_F(RegistryTest, TwoHoldersReleaseOneThenTheOther) {
    jobject list = bvx::testing::newGlobalObject("java/util/ArrayList");
    EXPECT_EQ(bridge->addReference(env, label, key(list)), 1);
    EXPECT_EQ(bridge->addReference(env, label, key(list)), 2);
    EXPECT_EQ(bridge->removeReference(env, key(list)), 1);
    EXPECT_EQ(bvx::testing::javaToString(list), "[]");  // not deleted: one holder is left
    EXPECT_EQ(bridge->removeReference(env, key(list)), 0);
    EXPECT_EQ(bvx::testing::registrationsOf(list), 0);  // gone from the counter, and deleted
}

TEST_F(RegistryTest, AReferenceNeverRegisteredIsNeverDeleted) {
    jobject object = bvx::testing::newGlobalObject("java/lang/Object");
    // -1 differs from 0 on purpose: 0 means the last holder has gone and the reference is deleted,
    // -1 leaves it alone.
    EXPECT_EQ(bridge->removeReference(env, key(object)), -1);
    // rfind from position 0 tests for a prefix, because the hash after the @ varies.
    EXPECT_EQ(bvx::testing::javaToString(object).rfind("java.lang.Object@", 0), 0u);
    bvx::testing::deleteGlobal(object);
}

TEST_F(RegistryTest, CounterIsQuietAndItsMainReceivesTheArguments) {
    jobject object = bvx::testing::newGlobalObject("java/lang/Object");
    bridge->addReference(env, label, key(object));  // makes the counter if no one has yet
    EXPECT_FALSE(bvx::testing::counterIsVerbose());

    // A second counter object, used only to reach the static main through its class.
    ReferenceManager counter(env);
    JString args[2];
    args[0].setASCII("first");
    args[1].setASCII("zweite \xc3\xa9");
    JStringArray arguments(args, 2);
    counter.main(env, arguments);
    EXPECT_EQ(bvx::testing::lastCounterMainArguments(), (std::vector<std::string>{"first", "zweite \xc3\xa9"}));
    bridge->removeReference(env, key(object));
}

TEST_F(RegistryTest, ACounterWrapperCopyHoldsItsOwnReferences) {
    auto* counter = new ReferenceManager(env);
    ReferenceManager copy(*counter);
    ReferenceManager shared(env, *counter);
    // The original goes first, so both remaining wrappers have to live on references of their own.
    delete counter;
    jobject object = bvx::testing::newGlobalObject("java/lang/Object");
    EXPECT_EQ(copy.addReference(env, label, key(object)), 1);
    // A count of 2 proves the shared counter; with a separate Java object this would be 1.
    EXPECT_EQ(shared.addReference(env, label, key(object)), 2);  // the same Java counter
    EXPECT_EQ(copy.removeReference(env, key(object)), 1);
    EXPECT_EQ(copy.removeReference(env, key(object)), 0);
    // These calls went to the counter directly, which only counts, so the test has to delete the
    // reference itself.
    bvx::testing::deleteGlobal(object);
}

}  // namespace
