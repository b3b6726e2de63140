// The facade's high-speed acquisition: a buffer of spectra filled inside the driver and read out
// one by one, each with its time stamp.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighResTimeStamp.h"
#include "JavaInspector.h"
#include "Kalvador_flat.h"
#include "SimulationControl.h"
#include "ValuesForTests.h"
#include "Wrapper.h"

namespace {

using bvx::testing::values;

struct HighSpeedTest : ::testing::Test {
    Wrapper wrapper;
    // Opening gives spectrometer 0 with 2048 pixels and spectrometer 1 with 1024, and the lengths
    // below tell which one a spectrum came from.
    void SetUp() override { ASSERT_EQ(wrapper.openAllSpectrometers(), 2); }
};

TEST_F(HighSpeedTest, SpectraAreStampedOneIntegrationTimeApart) {
    const int integrationUs = 20000;
    wrapper.setIntegrationTime(0, integrationUs);
    wrapper.highSpdAcq_AllocateBuffer(0, 5);
    // Allocation only makes room; the count stays 0 until an acquisition has run.
    EXPECT_EQ(wrapper.highSpdAcq_GetNumberOfSpectraAcquired(), 0);
    // This stamp and the one after the start bracket the acquisition, so the first spectrum's
    // stamp has to lie between them.
    HighResTimeStamp before;
    wrapper.highSpdAcq_StartAcquisition(0);
    HighResTimeStamp after;
    wrapper.highSpdAcq_StopAcquisition();
    ASSERT_EQ(Wrapper_highSpdAcq_GetNumberOfSpectraAcquired(&wrapper), 5);

    // A single spectrum taken with the same integration time is the reference for the five in the
    // buffer.
    std::vector<double> single = values(wrapper.getSpectrum(0));
    std::vector<HighResTimeStamp> stamps;
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(values(wrapper.highSpdAcq_GetSpectrum(k)), single) << k;  // the simulation has no noise
        EXPECT_EQ(wrapper.highSpdAcq_IsSaturated(k), 0);
        stamps.push_back(wrapper.highSpdAcq_GetTimeStamp(k));
        ASSERT_EQ(stamps.back().isWrappedObjectNull(), 0);
    }
    EXPECT_GE(stamps[0].getNanoTimeDeltaSince(before), 0);
    EXPECT_GE(after.getNanoTimeDeltaSince(stamps[0]), 0);
    // Later stamps are checked by their distance, not against the clock: stamp 4 lies 4 x 20000 =
    // 80000 us after stamp 0.
    for (int k = 0; k + 1 < 5; ++k) {
        EXPECT_EQ(stamps[k + 1].getMicroTimeDeltaSince(stamps[k]), integrationUs);
        // The two-argument form measures from its first stamp to its second; the object it is
        // called on does not enter the result.
        EXPECT_EQ(before.getMicroTimeDelta(stamps[k], stamps[k + 1]), integrationUs);
    }

    HighResTimeStamp* flatStamp = HighResTimeStamp_Create();
    Wrapper_highSpdAcq_GetTimeStamp(&wrapper, 4, flatStamp);
    // 4 * 20000 is computed as an integer and then divided by 1000.0, giving exactly 80.0 ms, so
    // an exact comparison holds.
    EXPECT_EQ(HighResTimeStamp_getMilliTimeDeltaSince(flatStamp, &stamps[0]), 4 * integrationUs / 1000.0);
    HighResTimeStamp_Destroy(flatStamp);
}

TEST_F(HighSpeedTest, AnIndexOutsideTheBufferGivesEmptyValues) {
    wrapper.highSpdAcq_AllocateBuffer(0, 2);
    wrapper.highSpdAcq_StartAcquisition(0);
    // With two spectra the valid indexes are 0 and 1: -1 lies just below, 2 just above and 1000
    // far outside.
    for (int k : {-1, 2, 1000}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(wrapper.highSpdAcq_GetSpectrum(k).getLength(), 0);
        EXPECT_EQ(wrapper.highSpdAcq_IsSaturated(k), 0);
        HighResTimeStamp stamp = wrapper.highSpdAcq_GetTimeStamp(k);
        EXPECT_EQ(stamp.isWrappedObjectNull(), 1);
        EXPECT_EQ(stamp.getTimeMillis(), 0);
    }
    DoubleArray* out = DoubleArray_Create();
    // The array is filled first, so the length 0 after the next call shows that a failed read
    // empties it instead of leaving the earlier 2048 values.
    Wrapper_highSpdAcq_GetSpectrum(&wrapper, 1, out);
    EXPECT_EQ(DoubleArray_getLength(out), 2048);
    Wrapper_highSpdAcq_GetSpectrum(&wrapper, 2, out);
    EXPECT_EQ(DoubleArray_getLength(out), 0);
    DoubleArray_Destroy(out);
    EXPECT_STREQ(wrapper.getLastException().getASCII(), "java.lang.IllegalArgumentException: no spectrum 2 in the buffer");
}

TEST_F(HighSpeedTest, ChannelsSaturationAndABufferOfAnotherSpectrometer) {
    wrapper.highSpdAcq_AllocateBuffer(1, 3);
    // The flat name ending in _1 is the overload that takes one more argument than the plain
    // start.
    Wrapper_highSpdAcq_StartAcquisition_1(&wrapper, 1, 1);
    ASSERT_EQ(wrapper.highSpdAcq_GetNumberOfSpectraAcquired(), 3);
    EXPECT_EQ(wrapper.highSpdAcq_GetSpectrum(2).getLength(), 1024);
    HighResTimeStamp first = wrapper.highSpdAcq_GetTimeStamp(0);

    // The refused start must leave the existing buffer alone: its spectra keep 1024 pixels, and
    // its first stamp is 0 ns away from the one read before.
    wrapper.highSpdAcq_StartAcquisition(0);  // the buffer is the second spectrometer's
    EXPECT_STREQ(wrapper.getLastException().getASCII(),
                 "java.lang.IllegalStateException: no buffer allocated for spectrometer 0");
    EXPECT_EQ(wrapper.highSpdAcq_GetSpectrum(0).getLength(), 1024);
    EXPECT_EQ(wrapper.highSpdAcq_GetTimeStamp(0).getNanoTimeDeltaSince(first), 0);  // the stamps stay the buffer's

    // 300000 us is long enough to saturate the simulated detector, where 20000 us in the first
    // test was not.
    wrapper.setIntegrationTime(0, 300000);
    wrapper.highSpdAcq_AllocateBuffer(0, 1);
    wrapper.highSpdAcq_StartAcquisition(0);
    EXPECT_EQ(wrapper.highSpdAcq_IsSaturated(0), 1);
    // The allocation is still the last recorded call although a start and a saturation query
    // followed, so this record does not show those two.
    EXPECT_EQ(bvx::testing::standinLastCall(), "com.brevant.kalvador.api.wrapper.Wrapper.highSpdAcq_AllocateBuffer(II)V[0, 1]");
}

// A buffer that the Java heap cannot hold is refused with its reason; the facade, and the process,
// go on reading spectra and opening facades.
TEST_F(HighSpeedTest, ABufferTheHeapCannotHoldIsRefusedAndTheProcessGoesOn) {
    // At 8 bytes a value, 1000000 x 2048 doubles come to about 16.4 GB.
    wrapper.highSpdAcq_AllocateBuffer(0, 1000000);
    std::string reason = bvx::testing::text(wrapper.getLastException());
    // The message is matched in two pieces because the sizes between and after them are left open.
    EXPECT_NE(reason.find("java.lang.IllegalArgumentException: a buffer of 1000000 spectra of 2048 pixels needs"),
              std::string::npos)
        << reason;
    EXPECT_NE(reason.find("MB; the Java heap has room for"), std::string::npos) << reason;

    wrapper.highSpdAcq_StartAcquisition(0);
    EXPECT_EQ(wrapper.highSpdAcq_GetNumberOfSpectraAcquired(), 0);
    EXPECT_EQ(wrapper.getSpectrum(0).getLength(), 2048);
    Wrapper another;
    EXPECT_EQ(another.openAllSpectrometers(), 2);
    EXPECT_EQ(another.getSpectrum(1).getLength(), 1024);
}

// Any Throwable inside the device is recorded for getLastException, and the next call works.
TEST_F(HighSpeedTest, AnErrorInsideTheDeviceIsRecordedAndTheFacadeGoesOn) {
    // The error is armed for one call of the named method: the first getSpectrum fails, the second
    // gives 2048 values.
    bvx::testing::simulation::errorNext("getSpectrum");
    EXPECT_EQ(wrapper.getSpectrum(0).getLength(), 0);
    EXPECT_EQ(bvx::testing::text(wrapper.getLastException()),
              "java.lang.OutOfMemoryError: simulated lack of memory in getSpectrum");
    EXPECT_EQ(wrapper.getSpectrum(0).getLength(), 2048);

    // Arming goes by method name, so the allocation in between passes and the start is hit. The
    // buffer survives the error, and the second start fills it without a new allocation.
    bvx::testing::simulation::errorNext("highSpdAcq_StartAcquisition");
    wrapper.highSpdAcq_AllocateBuffer(0, 2);
    wrapper.highSpdAcq_StartAcquisition(0);
    EXPECT_EQ(wrapper.highSpdAcq_GetNumberOfSpectraAcquired(), 0);
    wrapper.highSpdAcq_StartAcquisition(0);
    EXPECT_EQ(wrapper.highSpdAcq_GetNumberOfSpectraAcquired(), 2);
}

}  // namespace
