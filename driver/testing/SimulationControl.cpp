/*
 * Drives static methods of the Java simulation class and of the Java facade class through raw JNI.
 * Most functions are thin: they pass a method name and signature to a shared helper, which finds
 * the class, calls the method inside withJava and hands the outcome to checkJava. Results leave as
 * C++ values, with strings and arrays copied out before the lambda ends, so callers hold no JNI
 * references from here.
 */
#include "SimulationControl.h"

#include "JavaInspector.h"

namespace bvx::testing::simulation {
namespace {

jclass simulationClass(JNIEnv* env) {
    jclass sim = env->FindClass("standin/sim/Simulation");
    checkJava(env, "FindClass Simulation");
    return sim;
}

// Calls a static void method of the simulation with one argument list.
template <class... A>
void onSimulation(const char* method, const char* signature, A... args) {
    // The arguments go on to a C variadic JNI call, which converts nothing to the Java parameter
    // types. Callers must therefore cast each one to the JNI type that the signature names, as
    // setNoise does with jboolean and jlong for "(ZJ)V".
    withJava([&](JNIEnv* env) {
        jclass sim = simulationClass(env);
        jmethodID m = env->GetStaticMethodID(sim, method, signature);
        checkJava(env, method);
        env->CallStaticVoidMethod(sim, m, args...);
        checkJava(env, method);
        return 0;
    });
}

// Kept apart from onSimulation because the argument is a Java string, which can be made only once
// withJava has supplied an env.
void withMethodName(const char* simulationMethod, const char* method) {
    withJava([&](JNIEnv* env) {
        jclass sim = simulationClass(env);
        jmethodID m = env->GetStaticMethodID(sim, simulationMethod, "(Ljava/lang/String;)V");
        jstring name = env->NewStringUTF(method);
        env->CallStaticVoidMethod(sim, m, name);
        checkJava(env, simulationMethod);
        return 0;
    });
}

jclass facadeClass(JNIEnv* env) {
    jclass cls = env->FindClass("com/brevant/kalvador/api/wrapper/Wrapper");
    checkJava(env, "FindClass Wrapper");
    return cls;
}

// What a static "()I" method of the class answers.
int staticInt(jclass (*classOf)(JNIEnv*), const char* method) {
    // The class comes from a function rather than a ready jclass, so that the lookup runs with
    // this env; this lets one helper serve both the simulation and the facade.
    return withJava([&](JNIEnv* env) {
        jclass cls = classOf(env);
        jmethodID m = env->GetStaticMethodID(cls, method, "()I");
        jint n = env->CallStaticIntMethod(cls, m);
        checkJava(env, method);
        return static_cast<int>(n);
    });
}

}  // namespace

void setNoise(bool on, long long seed) {
    onSimulation("setNoise", "(ZJ)V", static_cast<jboolean>(on), static_cast<jlong>(seed));
}

void failNext(const char* method) { withMethodName("failNext", method); }
void nullNext(const char* method) { withMethodName("nullNext", method); }
void errorNext(const char* method) { withMethodName("errorNext", method); }

bool switchIsOn(const char* text) {
    return withJava([&](JNIEnv* env) {
        jclass sim = simulationClass(env);
        jmethodID isOn = env->GetStaticMethodID(sim, "isOn", "(Ljava/lang/String;)Z");
        // A null `text` reaches Java as a null reference, distinct from an empty string;
        // NewStringUTF is called only with real text.
        jboolean on = env->CallStaticBooleanMethod(sim, isOn, text ? env->NewStringUTF(text) : nullptr);
        checkJava(env, "isOn");
        return on == JNI_TRUE;
    });
}

bool pacesLikeADevice() {
    return withJava([](JNIEnv* env) {
        jclass sim = simulationClass(env);
        jmethodID paces = env->GetStaticMethodID(sim, "pacesLikeADevice", "()Z");
        jboolean on = env->CallStaticBooleanMethod(sim, paces);
        checkJava(env, "pacesLikeADevice");
        return on == JNI_TRUE;
    });
}

int acquisitionsUnderWay() { return staticInt(simulationClass, "acquisitionsUnderWay"); }

void setSampleTransmission(double transmission) {
    onSimulation("setSampleTransmission", "(D)V", static_cast<jdouble>(transmission));
}

int facadesMade() { return staticInt(facadeClass, "facadesMade"); }

std::vector<std::string> lastMainArguments() {
    return withJava([](JNIEnv* env) {
        jclass cls = facadeClass(env);
        jmethodID last = env->GetStaticMethodID(cls, "lastMainArguments", "()[Ljava/lang/String;");
        auto args = static_cast<jobjectArray>(env->CallStaticObjectMethod(cls, last));
        checkJava(env, "lastMainArguments");
        std::vector<std::string> result;
        for (jsize i = 0, n = env->GetArrayLength(args); i < n; ++i) {
            result.push_back(javaText(env, static_cast<jstring>(env->GetObjectArrayElement(args, i))));
        }
        return result;
    });
}

std::vector<double> javaSpectrum(jobject facade, int spectrometerIndex) {
    return withJava([&](JNIEnv* env) {
        jmethodID get = env->GetMethodID(facadeClass(env), "getSpectrum", "(I)[D");
        auto array = static_cast<jdoubleArray>(env->CallObjectMethod(facade, get, spectrometerIndex));
        checkJava(env, "getSpectrum");
        // A null array from Java becomes an empty vector, the same result as an array of length 0;
        // the copy below is then skipped, so GetDoubleArrayRegion never receives a null array.
        // With three values, the region copied is indices 0 to 2.
        std::vector<double> values(array ? env->GetArrayLength(array) : 0);
        if (!values.empty()) env->GetDoubleArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
        return values;
    });
}

}  // namespace bvx::testing::simulation
