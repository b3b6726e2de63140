#pragma once
// Table runners of the wrapper tests: which constructors make a Java object and through which Java
// constructor, which members give an empty result when their Java method fails, and which
// constants equal the Java static fields that they mirror.

#include <functional>
#include <string>
#include <vector>

#include <jni.h>

#include "BaseJavaClass.h"
#include "JavaConstantMarks.h"

namespace bvx::testing {

// What a constructor leaves its wrapper with: no Java object (and no Java call), or one.
enum Made { Unbound, Bound };

// One constructor under test: what it makes, the Java constructor that it calls (a text that the
// recorder's last call holds), the Java objects that Java receives first, in order, and the Java
// class of the object made (where not given: the wrapper's own).
struct Construction {
    const char* what;
    std::function<BaseJavaClass*()> make;
    Made made;
    std::string javaConstructor = {};
    std::vector<jobject> objects = {};
    const char* javaClass = nullptr;
};

// Each construction binds its class, and makes the Java object of its kind or none.
void expectConstructions(const std::vector<Construction>& cases);

// A member whose Java method answers null or throws, and whether its result is then empty.
struct EmptyResult {
    const char* method;
    std::function<bool()> isEmpty;
};

// Each member gives an empty result when its Java method answers null and when it throws; after
// each, `next` still reaches Java and leaves a last call holding `nextCall`.
void expectEmptyResults(const std::vector<EmptyResult>& cases, const std::function<void()>& next,
                        const std::string& nextCall);

// Each constant equals the named Java class's static field of its name, of type "I" (or "B" when
// `bytes`).
void expectJavaConstants(const char* javaClass, const std::vector<JavaConstant>& constants, bool bytes = false);

}  // namespace bvx::testing
