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
#include "ThreadAttachment.h"

namespace {

using Names = std::vector<std::string>;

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

}  // namespace
