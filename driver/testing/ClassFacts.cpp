/*
 * Turns ClassFacts records into gtest expectations that print the class's name on failure; for a
 * list, membership in the set decides whether an object is expected.
 */
#include "ClassFacts.h"

#include <gtest/gtest.h>

namespace bvx::testing {

void expectFacts(const ClassFacts& f, bool makesObject) {
    EXPECT_EQ(f.unresolved, std::vector<std::string>()) << f.name;
    EXPECT_TRUE(f.boundClass) << f.name;
    EXPECT_TRUE(f.extendsJavaBase) << f.name;
    EXPECT_TRUE(f.implementsInterface) << f.name;
    EXPECT_EQ(f.madeObject, makesObject) << f.name;
    // With no object expected this must be false too, which holds because factsOf combines it with
    // madeObject.
    EXPECT_EQ(f.madeOwnClass, makesObject) << f.name;
}

void expectFactsOfEach(const std::vector<ClassFacts>& classes, const std::set<std::string>& makingObject) {
    std::set<std::string> names;
    for (const ClassFacts& f : classes) {
        expectFacts(f, makingObject.count(f.name) == 1);
        names.insert(f.name);
    }
    for (const std::string& name : makingObject) EXPECT_EQ(names.count(name), 1u) << name << " is no class of the list";
}

}  // namespace bvx::testing
