// Every class binding of the bridge runtime against the JDK: each Java class, method and static
// field that a binding row names must exist with that signature, or its members would quietly
// answer defaults.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ClassBinding.h"
#include "EnvWrapper.h"
#include "JNIBridge.h"
#include "JavaAccess.h"
#include "ThreadAttachment.h"

namespace {

using Names = std::vector<std::string>;

// The class file of "bvx/testing/LateClass": a public class with no members of its own (it
// inherits Object's), which no archive holds.
const char kLateClassName[] = "bvx/testing/LateClass";
const unsigned char kLateClassFile[] = {
    0xCA, 0xFE, 0xBA, 0xBE, 0, 0, 0, 52,  // magic, version 52.0
    0, 5,                                 // constant pool entries 1 to 4:
    7, 0, 2,                              //   #1 the class named by #2
    1, 0, 21, 'b', 'v', 'x', '/', 't', 'e', 's', 't', 'i', 'n', 'g', '/', 'L', 'a', 't', 'e', 'C', 'l', 'a', 's', 's',
    7, 0, 4,                              //   #3 the class named by #4
    1, 0, 16, 'j', 'a', 'v', 'a', '/', 'l', 'a', 'n', 'g', '/', 'O', 'b', 'j', 'e', 'c', 't',
    0, 0x21,                              // public (and "super")
    0, 1, 0, 3,                           // this class #1, super class #3
    0, 0, 0, 0, 0, 0, 0, 0,               // no interfaces, fields, methods or attributes
};

// Makes LateClass known to the system class loader, through which the bridge's lookups find
// classes.
void defineLateClass() {
    bvx::testing::withJava([](JNIEnv* env) {
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        jmethodID systemLoader = env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
        jobject loader = env->CallStaticObjectMethod(loaderClass, systemLoader);
        bvx::testing::checkJava(env, "getSystemClassLoader");
        env->DefineClass(kLateClassName, loader, reinterpret_cast<const jbyte*>(kLateClassFile), sizeof kLateClassFile);
        bvx::testing::checkJava(env, "DefineClass");
        return 0;
    });
}

TEST(ClassBindings, EveryIdentifierOfTheRuntimeResolvesAgainstTheJdk) {
    EnvWrapper layer(JNIBridge::getInstance());
    bvx::KeepAttached keep;
    ASSERT_NE(keep.env(), nullptr);
    std::set<std::string> classes;
    for (bvx::ClassBinding* binding : bvx::ClassBinding::all()) {
        binding->resolve(keep.env(), layer);
        classes.insert(binding->className());
        EXPECT_EQ(binding->missing(), Names{}) << binding->className();
    }
    for (const char* bound :
         {"java/util/Date", "java/util/BitSet", "java/util/EventObject", "java/awt/geom/Point2D",
          "java/util/Collection", "java/util/Iterator", "java/util/ListIterator", "java/util/Enumeration",
          "java/util/AbstractCollection", "java/util/AbstractList", "java/util/AbstractSequentialList",
          "java/util/LinkedList", "java/util/List", "java/util/Vector", "javax/swing/table/TableModel",
          "javax/swing/table/AbstractTableModel", "javax/swing/table/DefaultTableModel",
          "javax/swing/event/TableModelEvent", "javax/swing/event/TableModelListener"})
        EXPECT_EQ(classes.count(bound), 1u) << bound;
}

TEST(ClassBindings, MissingIdentifiersAreNamed) {
    static const bvx::MethodRow vectorRows[] = {{"size", "()I", false}, {"size", "()J", false}, {"elements", "()V", true}};
    static const bvx::FieldRow vectorFields[] = {{"MAX", "I"}};
    static const bvx::MethodRow anyRows[] = {{"size", "()I", false}};
    EnvWrapper layer(JNIBridge::getInstance());
    bvx::KeepAttached keep;
    {
        bvx::ClassBinding vector("java/util/Vector", vectorRows, vectorFields);
        bvx::ClassBinding nowhere("no/such/Class", anyRows);
        EXPECT_EQ(vector.missing(), Names{"java/util/Vector"});  // not resolved yet
        auto all = bvx::ClassBinding::all();
        EXPECT_NE(std::find(all.begin(), all.end(), &nowhere), all.end());

        vector.resolve(keep.env(), layer);
        nowhere.resolve(keep.env(), layer);
        EXPECT_EQ(vector.missing(), (Names{"size ()J", "elements ()V", "MAX I"}));
        EXPECT_EQ(nowhere.missing(), Names{"no/such/Class"});
        EXPECT_EQ(keep.env()->ExceptionCheck(), JNI_FALSE);
    }
    auto all = bvx::ClassBinding::all();
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](bvx::ClassBinding* b) { return std::string(b->className()) == "no/such/Class"; }),
              0);
}

// A class that is missing when the first object of its class looks for it is looked for again
// later, and found once it is there; once found, it is kept.
TEST(ClassBindings, AClassNotFoundIsLookedForAgainAndKeptOnceFound) {
    static const bvx::MethodRow rows[] = {{"hashCode", "()I", false}, {"size", "()I", false}};
    EnvWrapper layer(JNIBridge::getInstance());
    bvx::KeepAttached keep;
    ASSERT_NE(keep.env(), nullptr);
    bvx::ClassBinding late(kLateClassName, rows);

    late.resolve(keep.env(), layer);
    EXPECT_FALSE(late.hasClass());
    EXPECT_EQ(late.javaClass(), nullptr);
    EXPECT_EQ(late.method(0).id, nullptr);
    EXPECT_EQ(late.missing(), Names{kLateClassName});
    EXPECT_EQ(keep.env()->ExceptionCheck(), JNI_FALSE);

    defineLateClass();
    late.resolve(keep.env(), layer);
    ASSERT_TRUE(late.hasClass());
    EXPECT_NE(late.method(0).id, nullptr);
    EXPECT_EQ(late.missing(), Names{"size ()I"});

    jclass found = late.javaClass();
    late.resolve(keep.env(), layer);
    EXPECT_EQ(late.javaClass(), found);
    jclass lookedUp = keep.env()->FindClass(kLateClassName);
    EXPECT_TRUE(keep.env()->IsSameObject(found, lookedUp));
    keep.env()->DeleteLocalRef(lookedUp);
}

}  // namespace
