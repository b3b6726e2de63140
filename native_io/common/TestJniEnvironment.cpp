/*
 * Stands in for the JVM: a reference handed out is the address of a Thing, and the JNI functions
 * cast it back and work on its fields. A library calls through the table kFunctions, whose
 * functions reach the test's object through the Env behind the JNIEnv pointer. Things, classes and
 * environments belong to the TestJniEnvironment and stay until it is destroyed, so handles remain
 * usable across calls. Its mutex guards their creation, but not the contents of a Thing.
 */
#include "TestJniEnvironment.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace bvx::nativeio::testing {

enum Kind { kClass, kObject, kByteArray, kString, kObjectArray };

// One record serves all kinds; `kind` tells which fields carry a meaning.
struct TestJniEnvironment::Thing {
    int kind = kObject;
    std::string name;                                        // a class's name, with slashes
    std::vector<std::pair<std::string, std::string>> declared;  // a class's fields
    Thing* type = nullptr;                                   // an object's class
    std::map<std::string, int> values;                       // an object's fields
    std::vector<std::uint8_t> bytes;                         // a byte array; a string's UTF-8
    bool wide = false;                                       // a string made from UTF-16
    std::u16string chars;                                    // such a string's characters
    std::vector<Thing*> elements;                            // an object array
};

// Derives from JNIEnv, so the pointer that a library receives can be cast back to reach the owner
// and the pending text. This holds only for pointers that came from TestJniEnvironment::env.
struct TestJniEnvironment::Env : JNIEnv {
    TestJniEnvironment* owner = nullptr;
    std::string pending;  // "class.name: message"
};

namespace {

using Thing = TestJniEnvironment::Thing;
using Env = TestJniEnvironment::Env;

Thing* thing(jobject object) { return reinterpret_cast<Thing*>(object); }
template <class T>
T handle(Thing* t) {
    return reinterpret_cast<T>(t);
}

std::string dotted(std::string name) {
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

// Keeps the first exception: a raise while one is pending changes nothing. Only the class name
// gets dots, so a hidden "a/B" reads "java.lang.NoClassDefFoundError: a/B".
void raise(JNIEnv* env, const std::string& className, const std::string& message) {
    auto* e = static_cast<Env*>(env);
    if (e->pending.empty()) e->pending = dotted(className) + ": " + message;
}

}  // namespace

// The function table: each entry is one JNI function over the environment's things.
struct Functions {
    static TestJniEnvironment& owner(JNIEnv* env) { return *static_cast<Env*>(env)->owner; }

    // Any name that is not hidden succeeds: a class the test never declared is created on the
    // spot, without fields. Names are compared as written, so hideClass needs the slashed form
    // that the library asks for.
    static jclass JNICALL FindClass(JNIEnv* env, const char* name) {
        auto& o = owner(env);
        if (std::find(o.hidden_.begin(), o.hidden_.end(), name) != o.hidden_.end()) {
            raise(env, "java/lang/NoClassDefFoundError", name);
            return nullptr;
        }
        std::lock_guard<std::mutex> hold(o.lock_);
        return handle<jclass>(o.classNamed(name));
    }
    static jint JNICALL ThrowNew(JNIEnv* env, jclass type, const char* message) {
        raise(env, thing(type)->name, message ? message : "");
        return 0;
    }
    static jboolean JNICALL ExceptionCheck(JNIEnv* env) {
        return static_cast<Env*>(env)->pending.empty() ? JNI_FALSE : JNI_TRUE;
    }
    static void JNICALL ExceptionClear(JNIEnv* env) { static_cast<Env*>(env)->pending.clear(); }
    // Nothing to free, since things live as long as the TestJniEnvironment.
    static void JNICALL DeleteLocalRef(JNIEnv*, jobject) {}

    static jclass JNICALL GetObjectClass(JNIEnv*, jobject object) { return handle<jclass>(thing(object)->type); }
    // The field ID is the address of the matching entry in the class's declared list. Name and
    // type must both agree: a field declared {"bLength", "B"} is not found as "S". Declaring the
    // class again replaces the list and invalidates IDs taken before.
    static jfieldID JNICALL GetFieldID(JNIEnv* env, jclass type, const char* name, const char* signature) {
        for (auto& field : thing(type)->declared)
            if (field.first == name && field.second == signature) return reinterpret_cast<jfieldID>(&field);
        raise(env, "java/lang/NoSuchFieldError", name);
        return nullptr;
    }
    // Values are kept as int under the field's name, sign included: a byte field given 0x80 is
    // stored as -128.
    static void setValue(jobject object, jfieldID id, int value) {
        auto* field = reinterpret_cast<std::pair<std::string, std::string>*>(id);
        thing(object)->values[field->first] = value;
    }
    static void JNICALL SetByteField(JNIEnv*, jobject object, jfieldID id, jbyte value) { setValue(object, id, value); }
    static void JNICALL SetShortField(JNIEnv*, jobject object, jfieldID id, jshort value) {
        setValue(object, id, value);
    }

    static jsize JNICALL GetArrayLength(JNIEnv*, jarray array) {
        Thing* t = thing(array);
        return static_cast<jsize>(t->kind == kByteArray ? t->bytes.size() : t->elements.size());
    }
    // The sum is formed in size_t, because two large jsize values could overflow as signed
    // integers. For 8 bytes, start 6 with count 4 gives 10 and raises, while start 8 with count 0
    // passes.
    static bool inside(JNIEnv* env, Thing* array, jsize start, jsize count) {
        if (start < 0 || count < 0 || static_cast<std::size_t>(start) + static_cast<std::size_t>(count) >
                                          array->bytes.size()) {
            raise(env, "java/lang/ArrayIndexOutOfBoundsException", "region outside the array");
            return false;
        }
        return true;
    }
    static void JNICALL GetByteArrayRegion(JNIEnv* env, jbyteArray array, jsize start, jsize count, jbyte* into) {
        Thing* t = thing(array);
        // An empty vector may give a null data pointer, which memcpy must not get even for 0
        // bytes, hence the test of `count`.
        if (inside(env, t, start, count) && count > 0) std::memcpy(into, t->bytes.data() + start, count);
    }
    static void JNICALL SetByteArrayRegion(JNIEnv* env, jbyteArray array, jsize start, jsize count,
                                           const jbyte* from) {
        Thing* t = thing(array);
        if (inside(env, t, start, count) && count > 0) std::memcpy(t->bytes.data() + start, from, count);
    }
    static jstring JNICALL NewStringUTF(JNIEnv* env, const char* text) {
        auto& o = owner(env);
        std::lock_guard<std::mutex> hold(o.lock_);
        Thing* s = o.make(kString);
        s->bytes.assign(text, text + std::strlen(text));
        return handle<jstring>(s);
    }
    static jstring JNICALL NewString(JNIEnv* env, const jchar* chars, jsize length) {
        auto& o = owner(env);
        std::lock_guard<std::mutex> hold(o.lock_);
        Thing* s = o.make(kString);
        s->wide = true;
        s->chars.assign(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(length));
        return handle<jstring>(s);
    }
    // Each successful call makes a new zero-terminated copy, which ReleaseStringUTFChars deletes;
    // heldChars_ counts the copies still out. A refusal gives null without raising an exception or
    // counting, so no release is due after it.
    static const char* JNICALL GetStringUTFChars(JNIEnv* env, jstring string, jboolean* isCopy) {
        auto& o = owner(env);
        if (o.refuseChars_) return nullptr;
        Thing* s = thing(string);
        std::string text(s->bytes.begin(), s->bytes.end());
        auto* copy = new char[text.size() + 1];
        std::memcpy(copy, text.c_str(), text.size() + 1);
        if (isCopy) *isCopy = JNI_TRUE;
        ++o.heldChars_;
        return copy;
    }
    static void JNICALL ReleaseStringUTFChars(JNIEnv* env, jstring, const char* chars) {
        delete[] chars;
        --owner(env).heldChars_;
    }

    // Every slot starts as `initial`; when that is null, texts shows the slot as "<null>" until it
    // is set. The element class is ignored, and `length` must not be negative.
    static jobjectArray JNICALL NewObjectArray(JNIEnv* env, jsize length, jclass, jobject initial) {
        auto& o = owner(env);
        std::lock_guard<std::mutex> hold(o.lock_);
        Thing* a = o.make(kObjectArray);
        a->elements.assign(static_cast<std::size_t>(length), thing(initial));
        return handle<jobjectArray>(a);
    }
    static void JNICALL SetObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index, jobject value) {
        Thing* a = thing(array);
        if (index < 0 || static_cast<std::size_t>(index) >= a->elements.size()) {
            raise(env, "java/lang/ArrayIndexOutOfBoundsException", "index outside the array");
            return;
        }
        a->elements[static_cast<std::size_t>(index)] = thing(value);
    }

    // Value-initialising the table leaves every entry not assigned here null. Supporting another
    // JNI function takes both a function above and its line here.
    static JNINativeInterface_ table() {
        JNINativeInterface_ t{};
        t.FindClass = FindClass;
        t.ThrowNew = ThrowNew;
        t.ExceptionCheck = ExceptionCheck;
        t.ExceptionClear = ExceptionClear;
        t.DeleteLocalRef = DeleteLocalRef;
        t.GetObjectClass = GetObjectClass;
        t.GetFieldID = GetFieldID;
        t.SetByteField = SetByteField;
        t.SetShortField = SetShortField;
        t.GetArrayLength = GetArrayLength;
        t.GetByteArrayRegion = GetByteArrayRegion;
        t.SetByteArrayRegion = SetByteArrayRegion;
        t.NewStringUTF = NewStringUTF;
        t.NewString = NewString;
        t.GetStringUTFChars = GetStringUTFChars;
        t.ReleaseStringUTFChars = ReleaseStringUTFChars;
        t.NewObjectArray = NewObjectArray;
        t.SetObjectArrayElement = SetObjectArrayElement;
        return t;
    }
};

namespace {
const JNINativeInterface_ kFunctions = Functions::table();
}

TestJniEnvironment::TestJniEnvironment() = default;
// Defaulted here and not in the header, because deleting the things and environments needs their
// full types.
TestJniEnvironment::~TestJniEnvironment() = default;

// The caller must hold lock_, which is not recursive, so neither this nor classNamed takes it. The
// list stores pointers, so growing it moves no Thing and handles stay valid.
TestJniEnvironment::Thing* TestJniEnvironment::make(int kind) {
    things_.push_back(std::make_unique<Thing>());
    things_.back()->kind = kind;
    return things_.back().get();
}

// One Thing per name, whichever of FindClass and declareClass comes first, so both give the same
// handle and fields declared later reach a class already found.
TestJniEnvironment::Thing* TestJniEnvironment::classNamed(const std::string& name) {
    auto found = classes_.find(name);
    if (found != classes_.end()) return found->second;
    Thing* type = make(kClass);
    type->name = name;
    classes_[name] = type;
    return type;
}

// Creates the environments up to `thread`, which must be 0 or above: a first env(2) makes 0, 1 and
// 2. Later calls return the same pointer, with its pending exception intact.
JNIEnv* TestJniEnvironment::env(int thread) {
    std::lock_guard<std::mutex> hold(lock_);
    while (envs_.size() <= static_cast<std::size_t>(thread)) {
        auto e = std::make_unique<Env>();
        e->functions = &kFunctions;
        e->owner = this;
        envs_.push_back(std::move(e));
    }
    return envs_[static_cast<std::size_t>(thread)].get();
}

std::string TestJniEnvironment::takeException(int thread) {
    auto* e = static_cast<Env*>(env(thread));
    std::string thrown = e->pending;
    e->pending.clear();
    return thrown;
}

jbyteArray TestJniEnvironment::byteArray(const std::vector<std::uint8_t>& bytes) {
    std::lock_guard<std::mutex> hold(lock_);
    Thing* a = make(kByteArray);
    a->bytes = bytes;
    return handle<jbyteArray>(a);
}

std::vector<std::uint8_t> TestJniEnvironment::bytes(jbyteArray array) const { return thing(array)->bytes; }

jstring TestJniEnvironment::string(const std::string& text) {
    std::lock_guard<std::mutex> hold(lock_);
    Thing* s = make(kString);
    s->bytes.assign(text.begin(), text.end());
    return handle<jstring>(s);
}

std::string TestJniEnvironment::text(jstring string) const {
    const Thing* s = thing(string);
    if (!s->wide) return std::string(s->bytes.begin(), s->bytes.end());
    std::string narrowed;
    for (char16_t c : s->chars) narrowed += c < 0x100 ? static_cast<char>(c) : '?';
    return narrowed;
}

std::vector<std::string> TestJniEnvironment::texts(jobjectArray array) const {
    std::vector<std::string> all;
    for (Thing* element : thing(array)->elements)
        all.push_back(element ? text(handle<jstring>(element)) : "<null>");
    return all;
}

jclass TestJniEnvironment::declareClass(const std::string& name,
                                        const std::vector<std::pair<std::string, std::string>>& fields) {
    std::lock_guard<std::mutex> hold(lock_);
    Thing* type = classNamed(name);
    type->declared = fields;
    return handle<jclass>(type);
}

jobject TestJniEnvironment::newObject(jclass type) {
    std::lock_guard<std::mutex> hold(lock_);
    Thing* object = make(kObject);
    object->type = thing(type);
    return handle<jobject>(object);
}

int TestJniEnvironment::field(jobject object, const std::string& name) const {
    const auto& values = thing(object)->values;
    auto found = values.find(name);
    // A field never written reads as 0, which is how a new object starts; a name that the class
    // does not declare reads as 0 too.
    return found == values.end() ? 0 : found->second;
}

void TestJniEnvironment::setField(jobject object, const std::string& name, int value) {
    thing(object)->values[name] = value;
}

}  // namespace bvx::nativeio::testing
