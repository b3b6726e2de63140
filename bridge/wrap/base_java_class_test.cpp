// The wrapped-object base: shared objects counted in the Java registry, adoption, casts and copies.

#include <gtest/gtest.h>

#include "BaseJavaClass.h"
#include "BaseJavaClassFlat.h"
#include "JavaInspector.h"
#include "ThreadAttachment.h"

namespace {

using bvx::testing::javaToString;
using bvx::testing::labelOf;
using bvx::testing::newGlobalObject;
using bvx::testing::registrationsOf;

// A wrapper of a named Java class, as a derived wrapper class binds one.
struct ClassWrapper : BaseJavaClass {
    // Binds the named class but no object. It attaches the thread itself, so it does not depend on
    // the fixture's environment.
    explicit ClassWrapper(const char* name) {
        bvx::AttachScope scope(bvx::ThreadEnding::StayAttached);
        setClassName(name);
        findClass(scope.env());
    }
};

// `attached` has to be declared before `env`: members are initialized in order, and env is taken
// from it.
struct BaseJavaClassTest : ::testing::Test {
    bvx::KeepAttached attached;
    JNIEnv* env = attached.env();
};

// The registrations of one reference go 1, 2, 1, 0: adopted by the first wrapper, shared by the
// cast, then given up by each delete in turn.
TEST_F(BaseJavaClassTest, SharedObjectLivesUntilItsLastHolderGoes) {
    jobject list = newGlobalObject("java/util/ArrayList");
    auto* first = new ClassWrapper("java/util/ArrayList");
    auto* second = new BaseJavaClass;
    first->setObject(env, list);
    first->castInto(env, *second);
    // The very same reference is shared, not a new one to the same object, which is why both
    // holders count under one key.
    EXPECT_EQ(second->getObject(), list);
    EXPECT_EQ(registrationsOf(list), 2);
    // A label is a newline, the kind of reference and the class name with slashes.
    EXPECT_EQ(labelOf(list), "\nOBJECT java/util/ArrayList");
    EXPECT_EQ(labelOf(first->getClass()), "\nCLASS java/util/ArrayList");

    delete first;
    EXPECT_EQ(registrationsOf(list), 1);
    EXPECT_EQ(javaToString(second->getObject()), "[]");  // still reachable through the second
    delete second;
    EXPECT_EQ(registrationsOf(list), 0);
}

// Adopting null is the way to let go of an object without destroying the wrapper: the single
// registration made by the first setObject is removed.
TEST_F(BaseJavaClassTest, AdoptingNullUnbindsAndReleases) {
    jobject object = newGlobalObject("java/lang/Object");
    BaseJavaClass wrapper;
    wrapper.setObject(env, object);
    EXPECT_EQ(wrapper.isWrappedObjectNull(), 0);
    wrapper.setObject(env, nullptr);
    EXPECT_EQ(wrapper.isWrappedObjectNull(), 1);
    EXPECT_EQ(wrapper.getObject(), nullptr);
    EXPECT_EQ(registrationsOf(object), 0);
}

// The target must not keep its earlier object when the source has none; otherwise a caller would
// take the old object for the result of the cast.
TEST_F(BaseJavaClassTest, CastFromAnUnboundWrapperUnbindsTheTarget) {
    BaseJavaClass unbound, target;
    target.setObject(env, newGlobalObject("java/lang/Object"));
    unbound.castInto(env, target);
    EXPECT_EQ(target.isWrappedObjectNull(), 1);
}

// The answer is 1 only if the source has an object and that object is an instance of the target's
// class. An ArrayList is a Collection but not a Number.
TEST_F(BaseJavaClassTest, CanCastIntoNeedsAnObjectAndAClass) {
    ClassWrapper list("java/util/ArrayList"), collection("java/util/Collection"), number("java/lang/Number");
    BaseJavaClass classless;
    list.setObject(env, newGlobalObject("java/util/ArrayList"));
    // Has the right class but no object, which separates the missing-object case from the
    // wrong-class case.
    ClassWrapper unboundList("java/util/ArrayList");

    struct {
        BaseJavaClass* from;
        BaseJavaClass* to;
        int expected;
    } table[] = {
        {&list, &collection, 1},         // bound, instance
        {&list, &number, 0},             // bound, not an instance
        {&list, &classless, 0},          // the other has no class
        {&unboundList, &collection, 0},  // no object
        {&unboundList, &classless, 0},
    };
    for (auto& row : table) EXPECT_EQ(row.from->canCastInto(env, *row.to), row.expected);
}

// Both steps give the wrapper what it already holds. Releasing first would bring the only
// registration to 0 and delete the reference; adding without releasing would leave 2.
TEST_F(BaseJavaClassTest, SelfAssignmentAndReadoptionChangeNoCount) {
    jobject object = newGlobalObject("java/lang/Object");
    ClassWrapper wrapper("java/lang/Object");
    wrapper.setObject(env, object);
    jclass cls = wrapper.getClass();
    BaseJavaClass& base = wrapper;
    // Runs the base class assignment, which covers the class reference as well as the object,
    // hence the two counts checked below.
    base = base;
    wrapper.setObject(env, object);
    EXPECT_EQ(registrationsOf(object), 1);
    EXPECT_EQ(registrationsOf(cls), 1);
}

TEST_F(BaseJavaClassTest, CopiesShareAndOutliveEachOther) {
    jobject list = newGlobalObject("java/util/ArrayList");
    auto* source = new ClassWrapper("java/util/ArrayList");
    source->setObject(env, list);
    // Copies into the plain base type: object, class name and registration come along without the
    // derived wrapper.
    auto* copy = new BaseJavaClass(*source);
    EXPECT_EQ(copy->getObject(), list);
    EXPECT_STREQ(copy->getClassName(), "java/util/ArrayList");
    EXPECT_EQ(registrationsOf(list), 2);
    // Here the copy goes first and the source must survive; further down the source goes first and
    // the assigned wrapper must survive.
    delete copy;
    EXPECT_EQ(javaToString(source->getObject()), "[]");

    BaseJavaClass assigned;
    assigned = *source;
    delete source;
    EXPECT_EQ(javaToString(assigned.getObject()), "[]");
    // The copy and the source have each given up their registration, so the assigned wrapper is
    // the one holder left.
    EXPECT_EQ(registrationsOf(list), 1);
}

TEST_F(BaseJavaClassTest, MissingClassLeavesNoClass) {
    ClassWrapper missing("no/such/Thing");
    EXPECT_EQ(missing.getClass(), nullptr);
    // A failed class lookup raises a Java exception, which must be cleared before the thread makes
    // further JNI calls.
    EXPECT_FALSE(env->ExceptionCheck());
}

// Unlike the C++ setObject, which adopts the reference it is given, the flat function makes a
// global reference and leaves the local one to the caller.
TEST_F(BaseJavaClassTest, FlatSetObjectTurnsALocalReferenceIntoItsOwnGlobal) {
    BaseJavaClass* wrapper = BaseJavaClass_Create();
    jclass cls = env->FindClass("java/util/ArrayList");
    jobject local = env->NewObject(cls, env->GetMethodID(cls, "<init>", "()V"));
    BaseJavaClass_setObject(env, wrapper, local);
    jobject held = BaseJavaClass_getObject(wrapper);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(env->GetObjectRefType(held), JNIGlobalRefType);
    // The two handles differ by kind, so identity is asked of the JVM and not compared by pointer.
    EXPECT_TRUE(env->IsSameObject(held, local));
    // With the local reference gone, the call below works only through the wrapper's own global
    // one.
    env->DeleteLocalRef(local);
    EXPECT_EQ(javaToString(held), "[]");

    BaseJavaClass* other = BaseJavaClass_Create();
    BaseJavaClass_castInto(nullptr, wrapper, other);  // a null environment means the thread's own
    EXPECT_EQ(BaseJavaClass_getObject(other), held);
    EXPECT_EQ(BaseJavaClass_canCastInto(env, wrapper, nullptr), 0);
    BaseJavaClass_Destroy(wrapper);
    BaseJavaClass_Destroy(other);
    // The cast shared the handle between two wrappers; after both are destroyed no registration
    // may remain.
    EXPECT_EQ(registrationsOf(held), 0);
}

TEST_F(BaseJavaClassTest, NothingIsLeftRegisteredOnceEveryWrapperIsGone) {
    // No wrapper of this program outlives its test, and the counter (made by the first
    // registration, here when the test runs alone) registers neither its class nor its object.
    int before = bvx::testing::liveReferences();
    EXPECT_EQ(before, 0);
    {
        // The inner block destroys both wrappers before the final count is taken.
        ClassWrapper first("java/util/ArrayList");
        first.setObject(env, newGlobalObject("java/util/ArrayList"));
        BaseJavaClass copy(first);
        EXPECT_EQ(bvx::testing::liveReferences(), before + 4);  // a class and an object each
    }
    EXPECT_EQ(bvx::testing::liveReferences(), 0);
}

}  // namespace
