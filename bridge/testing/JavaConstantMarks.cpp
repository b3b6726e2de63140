#include "JavaConstantMarks.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <stdexcept>
#include <string>

#include "JavaInspector.h"

namespace bvx::testing {
namespace {

// The static fields of one type of a Java class, read and written through JNI.
class StaticFields {
public:
    StaticFields(const char* javaClass, char type) : javaClass_(javaClass), type_(type) {
        if (type != 'I' && type != 'S' && type != 'B')
            throw std::invalid_argument("no field type " + std::string(1, type));
    }

    // The range that marks come from: negative, and for ints and shorts beyond what the next
    // narrower type holds, so that a constant read as a narrower type, or without its sign, shows.
    long long lowest() const { return type_ == 'I' ? -1000000 : type_ == 'S' ? -32768 : -128; }
    long long highest() const { return type_ == 'I' ? 1000000 : type_ == 'S' ? 32767 : 127; }

    long long get(const std::string& field) const {
        return withJava([&](JNIEnv* env) -> long long {
            jclass cls = nullptr;
            jfieldID id = lookUp(env, field, cls);
            if (type_ == 'I') return env->GetStaticIntField(cls, id);
            if (type_ == 'S') return env->GetStaticShortField(cls, id);
            return env->GetStaticByteField(cls, id);
        });
    }

    // Final fields too: JNI writes them, and the Java code that uses a compile-time constant has
    // its value built in, so only readers through JNI see the change.
    void set(const std::string& field, long long value) const {
        withJava([&](JNIEnv* env) {
            jclass cls = nullptr;
            jfieldID id = lookUp(env, field, cls);
            if (type_ == 'I') env->SetStaticIntField(cls, id, static_cast<jint>(value));
            if (type_ == 'S') env->SetStaticShortField(cls, id, static_cast<jshort>(value));
            if (type_ == 'B') env->SetStaticByteField(cls, id, static_cast<jbyte>(value));
            checkJava(env, field.c_str());
            return 0;
        });
    }

private:
    jfieldID lookUp(JNIEnv* env, const std::string& field, jclass& cls) const {
        cls = env->FindClass(javaClass_);
        checkJava(env, javaClass_);
        jfieldID id = env->GetStaticFieldID(cls, field.c_str(), std::string(1, type_).c_str());
        checkJava(env, field.c_str());
        return id;
    }

    const char* javaClass_;
    char type_;
};

// Marks fields for as long as it lives: field k gets base + k, with the lowest base at which no
// field gets its own value.
class MarkedFields {
public:
    MarkedFields(const StaticFields& fields, const std::vector<std::string>& names) : fields_(fields), names_(names) {
        for (const std::string& name : names) own_.push_back(fields.get(name));
        const long long count = static_cast<long long>(names.size());
        base_ = fields.lowest();
        while (base_ + count - 1 <= fields.highest() && takesAnOwnValue()) ++base_;
        if (base_ + count - 1 > fields.highest()) throw std::runtime_error("no room for the marks");
        for (std::size_t k = 0; k < names.size(); ++k) fields.set(names[k], markOf(k));
    }
    ~MarkedFields() {
        for (std::size_t k = 0; k < names_.size(); ++k) fields_.set(names_[k], own_[k]);
    }
    MarkedFields(const MarkedFields&) = delete;
    MarkedFields& operator=(const MarkedFields&) = delete;

    long long markOf(std::size_t k) const { return base_ + static_cast<long long>(k); }

private:
    bool takesAnOwnValue() const {
        for (std::size_t k = 0; k < own_.size(); ++k) {
            if (markOf(k) == own_[k]) return true;
        }
        return false;
    }

    const StaticFields& fields_;
    std::vector<std::string> names_;
    std::vector<long long> own_;
    long long base_ = 0;
};

}  // namespace

void expectConstantsReadFromTheirFields(const char* javaClass, char fieldType,
                                        const std::function<std::vector<JavaConstant>()>& makeAndRead) {
    std::vector<std::string> names;
    for (const JavaConstant& c : makeAndRead()) names.emplace_back(c.name);
    StaticFields fields(javaClass, fieldType);
    std::vector<JavaConstant> read;
    std::vector<long long> marks;
    {
        MarkedFields marked(fields, names);
        read = makeAndRead();
        for (std::size_t k = 0; k < names.size(); ++k) marks.push_back(marked.markOf(k));
    }
    ASSERT_EQ(read.size(), names.size()) << javaClass;
    for (std::size_t k = 0; k < read.size(); ++k) {
        EXPECT_EQ(read[k].native, marks[k]) << javaClass << "." << read[k].name
                                            << " is not what the field of its name held when the wrapper was made";
    }
}

}  // namespace bvx::testing
