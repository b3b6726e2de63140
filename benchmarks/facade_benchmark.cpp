// getSpectrum on 2048 pixels through Wrapper (under the default thread rule and inside a
// keep-attached scope, with and without the check that the receiver is of the member's class)
// against a minimal hand-written JNI loop calling the same Java method with cached identifiers;
// and the cost of making and destroying a Wrapper.
//
// Run with JAVA_HOME and BVX_HOME set (scripts/benchmark.sh does both).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "Call.h"
#include "JNIBridge.h"
#include "ThreadAttachment.h"
#include "Wrapper.h"

namespace {

// The facade, with the Java side of getSpectrum compiled: the JVM runs a method interpreted until
// it is hot, and the first benchmark would otherwise pay for that alone.
Wrapper& facade() {
    static Wrapper* wrapper = [] {
        auto* w = new Wrapper;
        w->openAllSpectrometers();
        bvx::KeepAttached attached;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < until) benchmark::DoNotOptimize(w->getSpectrum(0));
        return w;
    }();
    return *wrapper;
}

// Each call attaches the thread and detaches it again, as a member called from a thread that
// the runtime attached does.
void getSpectrumDefaultThreadRule(benchmark::State& state) {
    Wrapper& w = facade();
    for (auto _ : state) benchmark::DoNotOptimize(w.getSpectrum(0));
}

void getSpectrumKeepAttached(benchmark::State& state) {
    Wrapper& w = facade();
    bvx::KeepAttached attached;
    for (auto _ : state) benchmark::DoNotOptimize(w.getSpectrum(0));
}

// The same call without the receiver-class check (a method reference that names no class): the
// difference to getSpectrumKeepAttached is what the check costs.
void getSpectrumKeepAttachedUncheckedReceiver(benchmark::State& state) {
    Wrapper& w = facade();
    bvx::KeepAttached attached;
    JNIEnv* env = attached.env();
    jclass cls = env->GetObjectClass(w.getObject());
    bvx::MethodRef unchecked{env->GetMethodID(cls, "getSpectrum", "(I)[D"), nullptr};
    env->DeleteLocalRef(cls);
    for (auto _ : state) benchmark::DoNotOptimize(bvx::call<DoubleArray>(w, unchecked, 0));
}

// The least that native code can do for a spectrum of its own: a cached method identifier, one
// call, one buffer (left uninitialised, as the copy fills it) and one copy, freed again.
void getSpectrumHandWrittenJni(benchmark::State& state) {
    Wrapper& w = facade();
    bvx::KeepAttached attached;
    JNIEnv* env = attached.env();
    jclass cls = env->GetObjectClass(w.getObject());
    jmethodID getSpectrum = env->GetMethodID(cls, "getSpectrum", "(I)[D");
    for (auto _ : state) {
        auto array = static_cast<jdoubleArray>(env->CallObjectMethod(w.getObject(), getSpectrum, 0));
        jsize length = env->GetArrayLength(array);
        std::unique_ptr<double[]> values(new double[static_cast<size_t>(length)]);
        env->GetDoubleArrayRegion(array, 0, length, values.get());
        env->DeleteLocalRef(array);
        benchmark::DoNotOptimize(values.get());
    }
    env->DeleteLocalRef(cls);
}

void constructAndDestroy(benchmark::State& state) {
    facade();
    bvx::KeepAttached attached;
    for (auto _ : state) {
        Wrapper w;
        benchmark::DoNotOptimize(w.getObject());
    }
}

}  // namespace

BENCHMARK(getSpectrumDefaultThreadRule)->Unit(benchmark::kMicrosecond);
BENCHMARK(getSpectrumKeepAttached)->Unit(benchmark::kMicrosecond);
BENCHMARK(getSpectrumKeepAttachedUncheckedReceiver)->Unit(benchmark::kMicrosecond);
BENCHMARK(getSpectrumHandWrittenJni)->Unit(benchmark::kMicrosecond);
BENCHMARK(constructAndDestroy)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (!JNIBridge::getInstance() || !JNIBridge::getInstance()->getJVM()) {
        std::fprintf(stderr, "no JVM: set JAVA_HOME and BVX_HOME\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
