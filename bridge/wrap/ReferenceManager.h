#pragma once
// The wrapper of the Java reference counter through which the bridge registers global references.
// Its own class and object references are made directly and never registered: the counter
// cannot count itself.

#include "CxxApi.h"

#include "BaseJavaClass.h"

class JString;
class JStringArray;

class BVX_COMMON_API ReferenceManager : public BaseJavaClass {
public:
    // Creates the Java counter object.
    explicit ReferenceManager(JNIEnv* env);
    // Holds the source's Java counter through a reference of its own.
    ReferenceManager(JNIEnv* env, ReferenceManager& source);
    ReferenceManager(const ReferenceManager& source);
    ReferenceManager& operator=(const ReferenceManager& source);
    ~ReferenceManager() override;

    void setObject(JNIEnv* env, jobject object);
    // The registrations of `reference` after adding one.
    int addReference(JNIEnv* env, JString& label, long long reference);
    // The registrations left; 0 means none is left; -1 means the reference was never registered
    // (or the counter is unavailable), so nobody may delete it.
    int removeReference(JNIEnv* env, long long reference);
    void printReferenceMap(JNIEnv* env);
    void main(JNIEnv* env, JStringArray& arguments);
    void setVerbose(JNIEnv* env, unsigned char verbose);

private:
    void init_ids(JNIEnv* env);
    void holdDirectly(JNIEnv* env, jobject object);
    void releaseDirectly(JNIEnv* env);

    enum Method { Init, AddReference, RemoveReference, PrintReferenceMap, Main, SetVerbose, MethodCount };
    jmethodID methods[MethodCount] = {};
};
