// Wrappers made in a process that holds no Java VM: the bridge finds none, says so without waiting
// for anyone, and every wrapper answers the default of its result, through the classes, the cdecl
// functions and their stdcall twins alike.

#include <gtest/gtest.h>

#include "Kalvador_classes.h"
#include "Kalvador_flat.h"
#include "Varq_classes.h"
#include "Varq_flat.h"
#include "common_flat.h"

extern "C" int bvx_c99_twins_answer_defaults(void);
extern "C" int bvx_own_prototypes_answer_defaults(void);

namespace {

bool isUnbound(void* wrapper) { return BaseJavaClass_isWrappedObjectNull(static_cast<BaseJavaClass*>(wrapper)) == 1; }

TEST(NoVm, ClassMembersAnswerTheirDefaults) {
    Wrapper wrapper;
    EXPECT_TRUE(wrapper.isWrappedObjectNull());
    EXPECT_EQ(wrapper.openAllSpectrometers(), 0);
    EXPECT_EQ(wrapper.getNumberOfSpectrometersFound(), 0);
    EXPECT_EQ(wrapper.getSpectrum(0).getLength(), 0);
    EXPECT_EQ(wrapper.getSpectrum(0, 1).getLength(), 0);
    EXPECT_EQ(wrapper.isFeatureSupportedGPIO(0), 0);
    EXPECT_TRUE(wrapper.getWrapperExtensions().isWrappedObjectNull());

    CoreScope scope;
    DoubleArray dark, reference, sample;
    EXPECT_EQ(scope.processSpectrum(dark, reference, sample).getLength(), 0);
    EXPECT_EQ(scope.verifyArrays(dark, sample), 0);
}

// One flat Wrapper call in both conventions: the caller's objects are overwritten with the empty
// results, so stale contents show a result that was not written.
TEST(NoVm, FlatFacadeAnswersThroughBothConventions) {
    Wrapper* byCdecl = Wrapper_Create();
    Wrapper* byTwin = Wrapper_Create_stdcall();
    ASSERT_NE(byCdecl, nullptr);
    ASSERT_NE(byTwin, nullptr);
    const double stale[2] = {1, 2};
    for (Wrapper* w : {byCdecl, byTwin}) {
        DoubleArray* spectrum = DoubleArray_Create_1(stale, 2);
        Wrapper_getSpectrum(w, 0, spectrum);
        EXPECT_EQ(DoubleArray_getLength(spectrum), 0);
        DoubleArray_setDoubleValues(spectrum, stale, 2);
        Wrapper_getSpectrum_stdcall(w, 0, spectrum);
        EXPECT_EQ(DoubleArray_getLength(spectrum), 0);
        DoubleArray_setDoubleValues(spectrum, stale, 2);
        Wrapper_getSpectrum_stdcall_1(w, 0, 1, spectrum);
        EXPECT_EQ(DoubleArray_getLength(spectrum), 0);
        DoubleArray_Destroy(spectrum);

        JString* name = JString_Create();
        JString_setASCII(name, "stale");
        Wrapper_getName_stdcall(w, 0, name);
        EXPECT_EQ(JString_getLength(name), 0);
        JString_Destroy(name);

        EXPECT_EQ(Wrapper_getNumberOfSpectrometersFound(w), 0);
        EXPECT_EQ(Wrapper_getNumberOfSpectrometersFound_stdcall(w), 0);
        EXPECT_EQ(Wrapper_isFeatureSupportedGPIO_stdcall(w, 0), 0);
        WrapperExtensions* extensions = WrapperExtensions_Create_stdcall();
        Wrapper_getWrapperExtensions_stdcall(w, extensions);
        EXPECT_TRUE(isUnbound(extensions));
        EXPECT_EQ(WrapperExtensions_isSpectrumValid_stdcall(extensions, 0), 0);
        WrapperExtensions_Destroy_stdcall(extensions);
    }
    Wrapper_Destroy(byTwin);  // either convention frees what the other made
    Wrapper_Destroy_stdcall(byCdecl);
}

TEST(NoVm, WindowsFormsOfModelMembersAnswerTheirDefaults) {
    KW6000Plus* model = KW6000Plus_Create_stdcall();
    ASSERT_NE(model, nullptr);
    KW6000Plus_setDirectionBit_stdcall(model, 1, 2);
    KW6000Plus_setDirectionBit(model, 1, -1);
    EXPECT_EQ(KW6000Plus_hasCollectionArea_stdcall(model), 0);
    DoubleArray* factors = DoubleArray_Create();
    KW6000Plus_getIrradianceCalibrationFactors_stdcall(model, factors);
    EXPECT_EQ(DoubleArray_getLength(factors), 0);
    DoubleArray_Destroy(factors);
    KW6000Plus_Destroy_stdcall(model);
}

TEST(NoVm, FlatProcessingAnswersThroughBothConventions) {
    CoreScope* scope = CoreScope_Create_stdcall();
    ASSERT_NE(scope, nullptr);
    const double values[3] = {1, 2, 3};
    DoubleArray* sample = DoubleArray_Create_1_stdcall(values, 3);
    DoubleArray* result = DoubleArray_Create_1(values, 3);
    CoreScope_processSpectrum_stdcall(scope, sample, sample, sample, result);
    EXPECT_EQ(DoubleArray_getLength(result), 0);
    DoubleArray_setDoubleValues(result, values, 3);
    CoreScope_processSpectrum_stdcall_1(scope, sample, result);
    EXPECT_EQ(DoubleArray_getLength(result), 0);
    EXPECT_EQ(CoreBase_verifyArrays_stdcall_2(scope, sample, sample), 0);

    // An array of peaks from a C caller's opaque pointers: the elements share unbound wrappers.
    SpectrumPeak* peaks[2] = {SpectrumPeak_Create(), SpectrumPeak_Create()};
    void* pointers[2] = {peaks[0], peaks[1]};
    SpectrumPeakArray* array = SpectrumPeakArray_Create_1(pointers, 2);
    EXPECT_EQ(SpectrumPeakArray_getLength(array), 2);
    SpectrumPeakArray_setObjects(array, pointers, 1);
    EXPECT_EQ(SpectrumPeakArray_getLength(array), 1);
    SpectrumPeakArray_Destroy(array);
    for (SpectrumPeak* p : peaks) SpectrumPeak_Destroy_stdcall(p);

    DoubleArray_Destroy_stdcall(sample);
    DoubleArray_Destroy(result);
    CoreScope_Destroy_stdcall(scope);
}

// The flat headers compile as C99 without a warning (that file is built with -Werror) and its
// calls of the twins, made from C by their plain names, give the defaults; so do the calls of a C
// caller that declares the twins itself.
TEST(NoVm, CCallersReachTheTwins) {
    EXPECT_EQ(bvx_c99_twins_answer_defaults(), 0);
    EXPECT_EQ(bvx_own_prototypes_answer_defaults(), 0);
}

}  // namespace
