#pragma once
// Checks wrapper classes' Java class, method and static-field identifiers against the Java side.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassBinding.h"
#include "WrapperAccess.h"

namespace bvx::testing {

// What wrapper class W looks up that Java lacks: its class name, or "name signature" of each
// method and field not found. Empty when everything resolves. Makes one W with its default
// constructor, which looks the class and identifiers up.
template <class W>
std::vector<std::string> unresolvedIdentifiers() {
    W probe;
    return bvx::detail::Access::binding<W>().missing();
}

// Every identifier of each wrapper class W resolves against the Java side.
template <class W>
void expectResolves() {
    EXPECT_EQ(unresolvedIdentifiers<W>(), std::vector<std::string>()) << bvx::detail::Access::binding<W>().className();
}
template <class... W>
void expectEveryIdentifierResolves() {
    (expectResolves<W>(), ...);
}

}  // namespace bvx::testing
