#include "ClassFacts.h"

#include <gtest/gtest.h>

namespace bvx::testing {

void expectFacts(const ClassFacts& f, bool makesObject) {
    EXPECT_EQ(f.unresolved, std::vector<std::string>()) << f.name;
    EXPECT_TRUE(f.boundClass) << f.name;
    EXPECT_TRUE(f.extendsJavaBase) << f.name;
    EXPECT_TRUE(f.implementsInterface) << f.name;
    EXPECT_EQ(f.madeObject, makesObject) << f.name;
    EXPECT_EQ(f.madeOwnClass, makesObject) << f.name;
}

}  // namespace bvx::testing
