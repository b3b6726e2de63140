#pragma once
// Where a wrapper's constants come from, checked without knowing their values. The values of the
// Java library's constants are its own (the stand-ins hold values of their own making), so a test
// cannot hold them against published figures; it can see that each constant was read from the Java
// static field of its name, as the field's type, when the wrapper was made.

#include <functional>
#include <vector>

namespace bvx::testing {

// A constant as a wrapper holds it, with the name of the Java static field that it mirrors.
struct JavaConstant {
    const char* name;
    int native;
};
#define BVX_JAVA_CONSTANT(object, field) bvx::testing::JavaConstant{#field, (object).field}

// `makeAndRead` makes a new wrapper (or a copy) and gives its constants. Before the wrapper that
// is checked is made, each named static field of `javaClass` (JNI type 'I', 'S' or 'B') is given a
// mark: a value that no other of them has and that differs from the field's own, negative ones
// among them. Each constant of that wrapper must then hold the mark of the field of its name, so a
// constant read from another field, as another type, without its sign, before the wrapper was
// made or not at all, shows. The fields get their own values back afterwards.
void expectConstantsReadFromTheirFields(const char* javaClass, char fieldType,
                                        const std::function<std::vector<JavaConstant>()>& makeAndRead);

}  // namespace bvx::testing
