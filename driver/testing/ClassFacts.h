#pragma once
// What a wrapper class shows of itself through an object made by its default constructor: the
// identifiers it looks up that Java lacks, whether its Java class stands in the Java hierarchy where
// its native base says, and whether it made a Java object of its own class.

#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "BaseJavaClass.h"
#include "ClassBinding.h"
#include "JavaValues.h"
#include "WrapperAccess.h"

namespace bvx::testing {

struct ClassFacts {
    std::string name;
    std::vector<std::string> unresolved;
    bool boundClass = false;           // the wrapper holds its Java class
    bool extendsJavaBase = true;       // ... which extends the Java class of the native base
    bool implementsInterface = true;   // ... and implements the Java interface asked about
    bool madeObject = false;           // the default constructor made a Java object
    bool madeOwnClass = false;         // ... of the class's own Java class
};

// The facts of wrapper class C, whose native base is B; `javaInterface`, when given, names a Java
// interface that C's Java class implements although no native base of C stands for it.
template <class C, class B = BaseJavaClass>
ClassFacts factsOf(const char* name, const char* javaInterface = nullptr) {
    C made;
    BaseJavaClass& wrapper = made;  // (some classes have Java members named like the wrapper's own)
    ClassFacts f;
    f.name = name;
    f.unresolved = bvx::detail::Access::binding<C>().missing();
    f.boundClass = wrapper.getClass() != nullptr;
    if constexpr (!std::is_same_v<B, BaseJavaClass>)
        f.extendsJavaBase = isSubclassOf(wrapper.getClass(), bvx::detail::Access::binding<B>().className());
    if (javaInterface) f.implementsInterface = isSubclassOf(wrapper.getClass(), javaInterface);
    f.madeObject = wrapper.isWrappedObjectNull() == 0;
    f.madeOwnClass = f.madeObject && isInstanceOf(wrapper.getObject(), wrapper.getClassName());
    return f;
}

// The class resolves and stands in the Java hierarchy as in the native one; its default constructor
// made a Java object of its own class exactly when `makesObject`.
void expectFacts(const ClassFacts& facts, bool makesObject);

// expectFacts for each class, whose default constructor makes a Java object exactly when its name
// is in `makingObject`; every name there must be one of the classes, so that the set cannot hold a
// class that the lists no longer have.
void expectFactsOfEach(const std::vector<ClassFacts>& classes, const std::set<std::string>& makingObject);

}  // namespace bvx::testing
