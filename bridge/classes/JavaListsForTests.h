#pragma once
// Test helpers for the collection and table-model wrappers: Java vectors with known elements, and
// wrapper pointers passed where a flat function asks for another wrapper class.

#include <jni.h>

#include <initializer_list>
#include <string>

#include "BaseJavaClass.h"
#include "JString.h"
#include "JavaInspector.h"
#include "ValuesForTests.h"
#include "common_classes.h"
#include "common_flat.h"

namespace bvx::testing {

// A new Java vector holding the given strings, as an unregistered global reference.
inline jobject newGlobalVectorOf(std::initializer_list<const char*> items) {
    return withJava([&](JNIEnv* env) {
        jclass cls = env->FindClass("java/util/Vector");
        jmethodID make = env->GetMethodID(cls, "<init>", "()V");
        jmethodID add = env->GetMethodID(cls, "add", "(Ljava/lang/Object;)Z");
        jobject vector = env->NewObject(cls, make);
        for (const char* item : items) {
            env->CallBooleanMethod(vector, add, env->NewStringUTF(item));
            if (env->ExceptionCheck()) env->ExceptionClear();
        }
        return env->NewGlobalRef(vector);
    });
}

// A Vector wrapper bound to a new Java vector of the given strings; freed with Vector_Destroy.
inline Vector* newVectorOf(std::initializer_list<const char*> items) {
    Vector* vector = Vector_Create();
    vector->setObjectFirstTime(newGlobalVectorOf(items));
    return vector;
}

// A wrapper passed where a flat function asks for a wrapper of another class (a LinkedList for a
// Collection, a DefaultTableModel for a TableModel): only its Java object is read.
template <class T, class W>
T* passedAs(W* wrapper) {
    return reinterpret_cast<T*>(wrapper);
}

// The Java object's toString(), through a flat toString of the wrapper's own.
inline std::string listText(AbstractCollection* list) {
    JString* s = JString_Create();
    AbstractCollection_toString(list, s);
    std::string result = text(s);
    JString_Destroy(s);
    return result;
}

}  // namespace bvx::testing
