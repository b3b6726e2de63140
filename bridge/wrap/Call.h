#pragma once
// The typed call helper: the one place where a wrapper member becomes a Java call. A member is
// one line, e.g.
//
//     int Vector::capacity() { return bvx::call<int>(*this, binding().method(3)); }
//
// The helper attaches the thread for the operation, makes the result, converts the arguments to
// Java values (temporary Java strings and arrays for the call only), picks the JNI call kind from
// the native result type, converts the result back (null results give empty values), clears a
// Java exception the call left pending, releases the temporaries and ends the operation. An
// instance member of an unbound wrapper, a missing method or a missing VM give the default result
// without any Java call; static members need only their class, and run on the class that looked
// them up. An instance member called on a wrapper whose object is not an instance of the member's
// class (a cast into an unrelated class) answers the default too, and such a wrapper passed as an
// argument, or as an element of a wrapper array, crosses as a Java null: JNI would run the method
// on an object of the wrong layout. A Java exception left pending while the arguments are made
// (the call could not be made as asked) is cleared and the member answers its default without
// calling Java.
//
// Native types map one-to-one to Java types: unsigned char boolean, signed char byte, short,
// int, long long long, float, double, JString String, the value arrays primitive arrays,
// JStringArray String[], wrappers their classes and wrapper arrays their object arrays. A short
// that stands for a Java boolean crosses as ShortBoolean, argument and result. A
// ShortArray or IntArray read from a Java boolean[] is asked for as BooleanArray or
// BooleanIntArray; a value array that the Java method fills for the caller is passed as
// bvx::filled(array).

#include <jni.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "BaseJavaClass.h"
#include "ClassBinding.h"
#include "EnvWrapper.h"
#include "JString.h"
#include "JStringArray.h"
#include "ModifiedUtf8.h"
#include "ObjectArray.h"
#include "ThreadAttachment.h"
#include "ValueArrays.h"
#include "WrapperAccess.h"

namespace bvx {

// The native forms of a Java boolean[]: a ShortArray or an IntArray of 0 and 1.
template <class A>
class Booleans : public A {
public:
    using A::A;
};
using BooleanArray = Booleans<ShortArray>;
using BooleanIntArray = Booleans<IntArray>;

// A Java boolean in its 16-bit native form (the Windows builds of the driver and processing
// libraries): an argument of any nonzero value is true, a result is 0 or 1.
struct ShortBoolean {
    short value;
    operator short() const { return value; }
};

// A value-array argument that the Java method fills, as a read fills a caller's buffer: it
// crosses as a copy like any value array, and after the call what the method left in the Java
// array is copied back into the caller's array.
template <class A>
struct Filled {
    A& array;
};
template <class A>
Filled<A> filled(A& array) {
    return {array};
}

namespace detail {

template <class T>
using Plain = std::remove_cv_t<std::remove_reference_t<T>>;
template <class T>
constexpr bool isWrapper = std::is_base_of_v<BaseJavaClass, Plain<T>>;
template <class T>
constexpr bool isObjectArray = std::is_base_of_v<ObjectArrayBase, Plain<T>>;

// Storage access to the value arrays, for filling a result straight from a Java array.
struct ArrayFill {
    template <class A>
    static typename A::value_type* allocate(A& array, int count) {
        using T = typename A::value_type;
        auto& storage = static_cast<ValueArray<T>&>(array);
        T* buffer = count > 0 ? new T[count] : nullptr;
        delete[] storage.values;
        storage.values = buffer;
        storage.length = count > 0 ? count : 0;
        return buffer;
    }
    template <class A>
    static typename A::value_type* data(A& array) {
        return static_cast<ValueArray<typename A::value_type>&>(array).values;
    }
    static JString* allocate(JStringArray& array, int count) {
        array.replace(count > 0 ? new JString[count] : nullptr, count > 0 ? count : 0);
        return array.elements;
    }
};

// What one call works with: the thread's environment and the wrapper's call layer.
struct Context {
    JNIEnv* env;
    EnvWrapper& layer;
};

// A global reference owned for the length of a call.
class TemporaryRef {
public:
    TemporaryRef(Context& c, jobject ref) : c_(&c), ref_(ref) {}
    TemporaryRef(TemporaryRef&& o) noexcept : c_(o.c_), ref_(std::exchange(o.ref_, nullptr)) {}
    TemporaryRef(const TemporaryRef&) = delete;
    ~TemporaryRef() {
        if (ref_) c_->layer.DeleteGlobalRef(c_->env, ref_);
    }
    jobject get() const { return ref_; }

private:
    Context* c_;
    jobject ref_;
};

// ---- arguments: native value -> the value passed in the call's argument list -------------------

template <class T, class = void>
struct Arg {
    static_assert(sizeof(T) == 0, "no Java type for this native argument type");
};

template <class T>
struct ScalarArg {
    T value;
    T get() const { return value; }
};

template <>
struct Arg<unsigned char> : ScalarArg<jint> {  // boolean: any nonzero value is true
    Arg(Context&, unsigned char v) : ScalarArg<jint>{v ? 1 : 0} {}
};
template <>
struct Arg<ShortBoolean> : ScalarArg<jint> {
    Arg(Context&, ShortBoolean v) : ScalarArg<jint>{v.value ? 1 : 0} {}
};
template <>
struct Arg<signed char> : ScalarArg<jint> {
    Arg(Context&, signed char v) : ScalarArg<jint>{v} {}
};
template <>
struct Arg<short> : ScalarArg<jint> {
    Arg(Context&, short v) : ScalarArg<jint>{v} {}
};
template <>
struct Arg<int> : ScalarArg<jint> {
    Arg(Context&, int v) : ScalarArg<jint>{v} {}
};
template <>
struct Arg<long long> : ScalarArg<jlong> {
    Arg(Context&, long long v) : ScalarArg<jlong>{static_cast<jlong>(v)} {}
};
template <>
struct Arg<float> : ScalarArg<jdouble> {  // a float travels in the argument list as a double
    Arg(Context&, float v) : ScalarArg<jdouble>{v} {}
};
template <>
struct Arg<double> : ScalarArg<jdouble> {
    Arg(Context&, double v) : ScalarArg<jdouble>{v} {}
};

// A new Java string of native (UTF-8) text; null for no text.
inline jobject newJavaString(Context& c, const char* utf8) {
    if (!utf8) return nullptr;
    std::string storage;
    return c.layer.NewStringUTF(c.env, text::toModifiedUtf8(utf8, storage));
}

// A string that was never set crosses as a Java null.
template <>
struct Arg<JString> : TemporaryRef {
    Arg(Context& c, const JString& s) : TemporaryRef(c, newJavaString(c, s.getASCII())) {}
    jobject get() const { return TemporaryRef::get(); }
};

// A new Java array holding a copy of the values; nothing is copied back after the call unless
// the argument is marked filled (below).
template <class A, class JArray, class JElement, JArray (EnvWrapper::*New)(JNIEnv*, jsize),
          void (EnvWrapper::*Set)(JNIEnv*, JArray, jsize, jsize, const JElement*),
          void (EnvWrapper::*Get)(JNIEnv*, JArray, jsize, jsize, JElement*)>
struct ValueArrayArg : TemporaryRef {
    ValueArrayArg(Context& c, const A& a) : TemporaryRef(c, (c.layer.*New)(c.env, a.getLength())) {
        if (get() && a.getLength() > 0)
            (c.layer.*Set)(c.env, static_cast<JArray>(get()), 0, a.getLength(),
                           reinterpret_cast<const JElement*>(a.begin()));
    }
    // Copies what the Java method left in the Java array into `a`, which has the same length.
    void copyBack(Context& c, A& a) const {
        if (get() && a.getLength() > 0)
            (c.layer.*Get)(c.env, static_cast<JArray>(get()), 0, a.getLength(),
                           reinterpret_cast<JElement*>(ArrayFill::data(a)));
    }
};

template <>
struct Arg<DoubleArray> : ValueArrayArg<DoubleArray, jdoubleArray, jdouble, &EnvWrapper::NewDoubleArray,
                                        &EnvWrapper::SetDoubleArrayRegion, &EnvWrapper::GetDoubleArrayRegion> {
    using ValueArrayArg::ValueArrayArg;
};
template <>
struct Arg<FloatArray> : ValueArrayArg<FloatArray, jfloatArray, jfloat, &EnvWrapper::NewFloatArray,
                                       &EnvWrapper::SetFloatArrayRegion, &EnvWrapper::GetFloatArrayRegion> {
    using ValueArrayArg::ValueArrayArg;
};
template <>
struct Arg<ShortArray> : ValueArrayArg<ShortArray, jshortArray, jshort, &EnvWrapper::NewShortArray,
                                       &EnvWrapper::SetShortArrayRegion, &EnvWrapper::GetShortArrayRegion> {
    using ValueArrayArg::ValueArrayArg;
};
template <>
struct Arg<IntArray> : ValueArrayArg<IntArray, jintArray, jint, &EnvWrapper::NewIntArray,
                                     &EnvWrapper::SetIntArrayRegion, &EnvWrapper::GetIntArrayRegion> {
    using ValueArrayArg::ValueArrayArg;
};
template <>
struct Arg<CharArray> : ValueArrayArg<CharArray, jbyteArray, jbyte, &EnvWrapper::NewByteArray,
                                      &EnvWrapper::SetByteArrayRegion, &EnvWrapper::GetByteArrayRegion> {
    using ValueArrayArg::ValueArrayArg;
};

template <class A>
struct Arg<Filled<A>> : Arg<A> {
    Arg(Context& c, const Filled<A>& f) : Arg<A>(c, f.array), context(c), array(f.array) {}
    Arg(const Arg&) = delete;
    ~Arg() { this->copyBack(context, array); }
    Context& context;
    A& array;
};

// The element class of String[] arguments, looked up once per VM like a wrapper's class.
inline ClassBinding& stringClass() {
    static ClassBinding binding("java/lang/String", nullptr, 0, nullptr, 0);
    return binding;
}

// A new Java object array of the binding's class, filled by `element(i)` (a global reference or
// null); each element reference is released once stored when `ownsElements` says so. The class
// comes from its binding, not from a lookup per call.
template <class Element>
jobject newObjectArray(Context& c, ClassBinding& elementClass, int count, Element&& element, bool ownsElements) {
    elementClass.resolve(c.env, c.layer);
    jclass cls = elementClass.javaClass();
    if (!cls) return nullptr;
    jobjectArray array = c.layer.NewObjectArray(c.env, count, cls, nullptr);
    // A pending exception (an element that could not be made or stored) ends the filling; the
    // call helper then clears it and makes no call.
    for (int i = 0; array && i < count && !c.env->ExceptionCheck(); ++i) {
        jobject value = element(i);
        if (!c.env->ExceptionCheck()) c.layer.SetObjectArrayElement(c.env, array, i, value);
        if (ownsElements && value) c.layer.DeleteGlobalRef(c.env, value);
    }
    return array;
}

template <>
struct Arg<JStringArray> : TemporaryRef {
    Arg(Context& c, const JStringArray& a)
        : TemporaryRef(c, newObjectArray(
                              c, stringClass(), a.getLength(),
                              [&](int i) { return newJavaString(c, a.getObjects()[i].getASCII()); },
                              true)) {}
};

// The Java object that a wrapper of class W hands to a Java method taking a W: its own, when it is
// an instance of W's class; a Java null otherwise (unbound, or cast in from an unrelated class),
// since the Java method would take it for one of W's class. Any object passes as an Object.
template <class W>
jobject objectAs(Context& c, const W& w) {
    jobject object = w.getObject();
    if constexpr (!std::is_same_v<W, BaseJavaClass>) {
        if (!object) return nullptr;
        ClassBinding& own = Access::binding<W>();
        own.resolve(c.env, c.layer);  // no wrapper of W's own may have been made yet
        if (!w.holdsInstanceOf(c.env, own)) return nullptr;
    }
    return object;
}

// A wrapper passes its Java object (see objectAs); nothing is made or released.
template <class W>
struct Arg<W, std::enable_if_t<isWrapper<W>>> {
    Arg(Context& c, const W& w) : object(objectAs(c, w)) {}
    jobject get() const { return object; }
    jobject object;
};

template <class A>
struct Arg<A, std::enable_if_t<isObjectArray<A>>> : TemporaryRef {
    Arg(Context& c, A& a)
        : TemporaryRef(c, newObjectArray(
                              c, Access::binding<typename A::element_type>(), a.getLength(),
                              [&](int i) { return objectAs(c, a.getObjects()[i]); }, false)) {}
};

// ---- results: the JNI call kind, and Java value -> native value --------------------------------

enum class Kind { Void, Boolean, Byte, Short, Int, Long, Float, Double, Object };

template <Kind K, class... J>
auto invoke(Context& c, bool isStatic, jobject target, jmethodID m, J... args) {
    auto cls = static_cast<jclass>(target);
    EnvWrapper& l = c.layer;
    JNIEnv* e = c.env;
    if constexpr (K == Kind::Void) {
        isStatic ? l.CallStaticVoidMethod(e, cls, m, args...) : l.CallVoidMethod(e, target, m, args...);
    } else if constexpr (K == Kind::Boolean) {
        return isStatic ? l.CallStaticBooleanMethod(e, cls, m, args...) : l.CallBooleanMethod(e, target, m, args...);
    } else if constexpr (K == Kind::Byte) {
        return isStatic ? l.CallStaticByteMethod(e, cls, m, args...) : l.CallByteMethod(e, target, m, args...);
    } else if constexpr (K == Kind::Short) {
        return isStatic ? l.CallStaticShortMethod(e, cls, m, args...) : l.CallShortMethod(e, target, m, args...);
    } else if constexpr (K == Kind::Int) {
        return isStatic ? l.CallStaticIntMethod(e, cls, m, args...) : l.CallIntMethod(e, target, m, args...);
    } else if constexpr (K == Kind::Long) {
        return isStatic ? l.CallStaticLongMethod(e, cls, m, args...) : l.CallLongMethod(e, target, m, args...);
    } else if constexpr (K == Kind::Float) {
        return isStatic ? l.CallStaticFloatMethod(e, cls, m, args...) : l.CallFloatMethod(e, target, m, args...);
    } else if constexpr (K == Kind::Double) {
        return isStatic ? l.CallStaticDoubleMethod(e, cls, m, args...) : l.CallDoubleMethod(e, target, m, args...);
    } else {
        return isStatic ? l.CallStaticObjectMethod(e, cls, m, args...) : l.CallObjectMethod(e, target, m, args...);
    }
}

template <class R, Kind K>
struct ScalarResult {
    static constexpr Kind kind = K;
    static void convert(Context&, R& result, R raw) { result = raw; }
};

template <class R, class = void>
struct Result {
    static_assert(sizeof(R) == 0, "no Java type for this native result type");
};
template <>
struct Result<void> {
    static constexpr Kind kind = Kind::Void;
};
template <>
struct Result<unsigned char> {
    static constexpr Kind kind = Kind::Boolean;
    static void convert(Context&, unsigned char& result, jboolean raw) { result = raw ? 1 : 0; }
};
template <>
struct Result<ShortBoolean> {
    static constexpr Kind kind = Kind::Boolean;
    static void convert(Context&, ShortBoolean& result, jboolean raw) { result.value = raw ? 1 : 0; }
};
template <>
struct Result<signed char> : ScalarResult<signed char, Kind::Byte> {};
template <>
struct Result<short> : ScalarResult<short, Kind::Short> {};
template <>
struct Result<int> : ScalarResult<int, Kind::Int> {};
template <>
struct Result<long long> : ScalarResult<long long, Kind::Long> {};
template <>
struct Result<float> : ScalarResult<float, Kind::Float> {};
template <>
struct Result<double> : ScalarResult<double, Kind::Double> {};

// Object results arrive as a global reference (null for a Java null), released once read.
struct ObjectResult {
    static constexpr Kind kind = Kind::Object;
};

template <>
struct Result<JString> : ObjectResult {
    static void convert(Context& c, JString& result, jobject raw) {
        if (!raw) return;  // a string without text
        auto s = static_cast<jstring>(raw);
        if (const char* chars = c.layer.GetStringUTFChars(c.env, s, nullptr)) {
            std::string storage;
            result.setASCII(text::fromModifiedUtf8(chars, storage));
            c.layer.ReleaseStringUTFChars(c.env, s, chars);
        }
        c.layer.DeleteGlobalRef(c.env, raw);
    }
};

template <class A, class JArray, class JElement,
          void (EnvWrapper::*Get)(JNIEnv*, JArray, jsize, jsize, JElement*)>
struct ValueArrayResult : ObjectResult {
    static void convert(Context& c, A& result, jobject raw) {
        if (!raw) return;  // length 0
        auto array = static_cast<JArray>(raw);
        jsize n = c.layer.GetArrayLength(c.env, array);
        if (auto* buffer = ArrayFill::allocate(result, n))
            (c.layer.*Get)(c.env, array, 0, n, reinterpret_cast<JElement*>(buffer));
        c.layer.DeleteGlobalRef(c.env, raw);
    }
};

template <>
struct Result<DoubleArray> : ValueArrayResult<DoubleArray, jdoubleArray, jdouble, &EnvWrapper::GetDoubleArrayRegion> {};
template <>
struct Result<FloatArray> : ValueArrayResult<FloatArray, jfloatArray, jfloat, &EnvWrapper::GetFloatArrayRegion> {};
template <>
struct Result<ShortArray> : ValueArrayResult<ShortArray, jshortArray, jshort, &EnvWrapper::GetShortArrayRegion> {};
template <>
struct Result<IntArray> : ValueArrayResult<IntArray, jintArray, jint, &EnvWrapper::GetIntArrayRegion> {};
template <>
struct Result<CharArray> : ValueArrayResult<CharArray, jbyteArray, jbyte, &EnvWrapper::GetByteArrayRegion> {};

template <class A>
struct Result<Booleans<A>> : ObjectResult {
    static void convert(Context& c, Booleans<A>& result, jobject raw) {
        if (!raw) return;
        auto array = static_cast<jbooleanArray>(raw);
        jsize n = c.layer.GetArrayLength(c.env, array);
        if (auto* values = ArrayFill::allocate(result, n)) {
            jboolean* elements = c.layer.GetBooleanArrayElements(c.env, array, nullptr);
            for (jsize i = 0; elements && i < n; ++i) values[i] = elements[i] ? 1 : 0;
            if (elements) c.layer.ReleaseBooleanArrayElements(c.env, array, elements, JNI_ABORT);
        }
        c.layer.DeleteGlobalRef(c.env, raw);
    }
};

template <>
struct Result<JStringArray> : ObjectResult {
    static void convert(Context& c, JStringArray& result, jobject raw) {
        if (!raw) return;
        auto array = static_cast<jobjectArray>(raw);
        jsize n = c.layer.GetArrayLength(c.env, array);
        JString* strings = ArrayFill::allocate(result, n);
        for (jsize i = 0; i < n; ++i) {
            jobject element = c.layer.GetObjectArrayElement(c.env, array, i);
            Result<JString>::convert(c, strings[i], element);
        }
        c.layer.DeleteGlobalRef(c.env, raw);
    }
};

// The result wrapper adopts the Java object (a null result leaves it unbound).
template <class W>
struct Result<W, std::enable_if_t<isWrapper<W>>> : ObjectResult {
    static void convert(Context& c, W& result, jobject raw) { result.setObject(c.env, raw); }
};

template <class A>
struct Result<A, std::enable_if_t<isObjectArray<A>>> : ObjectResult {
    static void convert(Context& c, A& result, jobject raw) {
        if (!raw) return;
        auto array = static_cast<jobjectArray>(raw);
        jsize n = c.layer.GetArrayLength(c.env, array);
        std::unique_ptr<jobject[]> elements(new jobject[n > 0 ? n : 1]);
        for (jsize i = 0; i < n; ++i) elements[i] = c.layer.GetObjectArrayElement(c.env, array, i);
        result.adoptJavaObjects(c.env, elements.get(), n);  // the elements now own those references
        c.layer.DeleteGlobalRef(c.env, raw);
    }
};

// The value a wrapper result has when no Java call was made: unbound.
template <class R>
void unbindResult(R& result, JNIEnv* env) {
    if constexpr (isWrapper<R>) result.setObject(env, nullptr);
}

// Whether the arguments were made as asked. One that left a Java exception pending (no memory
// for a Java array, an element the array refused) is cleared: no Java call may be made with an
// exception pending, and the member answers its default instead.
inline bool argumentsMade(Context& c) {
    if (!c.env->ExceptionCheck()) return true;
    c.env->ExceptionClear();
    return false;
}

template <class R, class... J>
void fetch(Context& c, R& result, bool isStatic, jobject target, jmethodID method, const J&... args) {
    if (!argumentsMade(c)) {
        unbindResult(result, c.env);
        return;
    }
    auto raw = invoke<Result<R>::kind>(c, isStatic, target, method, args.get()...);
    clearPending(c.env);
    Result<R>::convert(c, result, raw);
}

template <class... J>
void fetchVoid(Context& c, bool isStatic, jobject target, jmethodID method, const J&... args) {
    if (!argumentsMade(c)) return;
    invoke<Kind::Void>(c, isStatic, target, method, args.get()...);
    clearPending(c.env);
}

// What a call runs on: the wrapper's object, or for a static method the class that looked the
// method up (a static method's identifier belongs to that class, whatever the wrapper holds).
inline jobject callTarget(BaseJavaClass& self, bool isStatic, MethodRef method) {
    if (!isStatic) return self.getObject();
    return method.owner ? method.owner->javaClass() : self.getClass();
}

// Whether the call can be made: a VM, a method, a target and, for an instance method, a target
// that is an instance of the class that looked the method up (a method of one class must not run
// on an object of another).
inline bool callable(BaseJavaClass& self, JNIEnv* env, bool isStatic, MethodRef method, jobject target) {
    if (!env || !method.id || !target) return false;
    return isStatic || !method.owner || self.holdsInstanceOf(env, *method.owner);
}

template <class R, bool isStatic, class... A>
R run(BaseJavaClass& self, MethodRef method, A&&... args) noexcept {
    try {
        AttachScope scope(ThreadEnding::Detach);
        JNIEnv* env = scope.env();
        if constexpr (std::is_void_v<R>) {
            jobject target = callTarget(self, isStatic, method);
            if (!callable(self, env, isStatic, method, target)) return;
            Context c{env, Access::layer(self)};
            fetchVoid(c, isStatic, target, method, Arg<Plain<A>>(c, args)...);
        } else {
            R result{};  // made first, as the pattern has it (a wrapper result binds its class)
            jobject target = callTarget(self, isStatic, method);
            if (!callable(self, env, isStatic, method, target)) {
                unbindResult(result, env);
                return result;
            }
            Context c{env, Access::layer(self)};
            fetch(c, result, isStatic, target, method, Arg<Plain<A>>(c, args)...);
            return result;
        }
    } catch (...) {
        if constexpr (!std::is_void_v<R>) return R{};
    }
}

}  // namespace detail

// Calls a Java instance method of the wrapper's object, when that object is an instance of the
// class that looked the method up; otherwise answers the default, as for an unbound wrapper.
template <class R, class... A>
R call(BaseJavaClass& self, MethodRef method, A&&... args) {
    return detail::run<R, false>(self, method, std::forward<A>(args)...);
}

// Calls a Java static method on the class that looked it up; works on an unbound wrapper.
template <class R, class... A>
R callStatic(BaseJavaClass& self, MethodRef method, A&&... args) {
    return detail::run<R, true>(self, method, std::forward<A>(args)...);
}

// Makes the wrapper's Java object with a Java constructor and binds the wrapper to it. Runs
// inside the constructor's own attach scope.
template <class... A>
void construct(BaseJavaClass& self, JNIEnv* env, jmethodID constructor, A&&... args) noexcept {
    try {
        if (!env || !constructor || !self.getClass()) return;
        detail::Context c{env, detail::Access::layer(self)};
        auto build = [&](const auto&... converted) {
            if (!detail::argumentsMade(c)) return;
            jobject made = c.layer.NewObject(env, self.getClass(), constructor, converted.get()...);
            detail::clearPending(env);
            self.setObject(env, made);
        };
        build(detail::Arg<detail::Plain<A>>(c, args)...);
    } catch (...) {
    }
}

}  // namespace bvx
