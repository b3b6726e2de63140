#pragma once
// Test support: a JNI environment without a JVM, for calling a library's native methods directly.
// Its function table works over plain values that the test makes: byte arrays, strings, object
// arrays, classes with declared fields and their objects. It keeps the exception that a call
// raised, class and message, until the test takes it. Only the functions the native I/O libraries
// use are filled in; calling any other crashes the test at once.

#include <jni.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace bvx::nativeio::testing {

class TestJniEnvironment {
public:
    TestJniEnvironment();
    ~TestJniEnvironment();
    TestJniEnvironment(const TestJniEnvironment&) = delete;
    TestJniEnvironment& operator=(const TestJniEnvironment&) = delete;

    // An environment for one thread; each keeps its own pending exception.
    JNIEnv* env(int thread = 0);

    // The pending exception of that thread's environment as "class.name: message", cleared; ""
    // when there is none.
    std::string takeException(int thread = 0);

    jbyteArray byteArray(const std::vector<std::uint8_t>& bytes);
    std::vector<std::uint8_t> bytes(jbyteArray array) const;
    // A Java string from modified UTF-8 text.
    jstring string(const std::string& text);
    // A string's characters, each narrowed to one byte when below 0x100 and '?' otherwise; a
    // string made from modified UTF-8 gives its bytes unchanged.
    std::string text(jstring string) const;
    // The elements of a string array as texts.
    std::vector<std::string> texts(jobjectArray array) const;

    // A class with these fields (name and JNI type, e.g. {"bLength", "B"}), and an object of it
    // whose fields are all 0.
    jclass declareClass(const std::string& name, const std::vector<std::pair<std::string, std::string>>& fields);
    jobject newObject(jclass type);
    // A field's value as the object holds it (a byte or short field, signed).
    int field(jobject object, const std::string& name) const;
    void setField(jobject object, const std::string& name, int value);

    // Makes FindClass fail for this class, as when the JVM cannot load it.
    void hideClass(const std::string& name) { hidden_.push_back(name); }
    // Makes GetStringUTFChars give nothing, as when the JVM is out of memory.
    void refuseStringChars(bool refuse) { refuseChars_ = refuse; }
    // Strings whose characters were taken and not released yet, over all calls so far.
    int heldStringChars() const { return heldChars_; }

    struct Thing;
    struct Env;

private:
    friend struct Functions;

    Thing* make(int kind);
    Thing* classNamed(const std::string& name);

    mutable std::mutex lock_;
    std::deque<std::unique_ptr<Thing>> things_;
    std::map<std::string, Thing*> classes_;
    std::deque<std::unique_ptr<Env>> envs_;
    std::vector<std::string> hidden_;
    bool refuseChars_ = false;
    int heldChars_ = 0;
};

}  // namespace bvx::nativeio::testing
