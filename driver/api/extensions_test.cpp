// The facade's companions: the extension object's arguments, the reduced facade, SupportStatus.

#include <gtest/gtest.h>

#include "I2CBus.h"
#include "JavaInspector.h"
#include "Kalvador_flat.h"
#include "SupportStatus.h"
#include "WrapperExtensions.h"
#include "WrapperLinux64.h"

namespace {

TEST(SupportStatus, AnyNonzeroValueIsTrue) {
    SupportStatus status;
    // Any nonzero value is read back as 1, so 5 goes in and 1 comes out; a caller may compare with
    // 1.
    status.setSupportedStatus(5);
    EXPECT_EQ(status.isSupported(), 1);
    SupportStatus_setSupportedStatus(&status, 0);
    EXPECT_EQ(SupportStatus_isSupported(&status), 0);
}

TEST(WrapperExtensions, AnUnboundBusCrossesAsNull) {
    WrapperExtensions extensions;
    I2CBus bus;  // a controller that the facade never handed out: unbound
    // The unbound bus arrives in Java as null, and the call still returns bytes: as many as the
    // count asks for, the first equal to the address argument, 80.
    CharArray bytes = extensions.getI2CBytes(bus, 80, 4);
    EXPECT_EQ(bvx::testing::standinLastCall(),
              "com.brevant.kalvador.api.wrapper.WrapperExtensions.getI2CBytes"
              "(Lcom/brevant/kalvador/features/i2cbus/I2CBus;BB)[B[null, 80, 4]");
    ASSERT_EQ(bytes.getLength(), 4);
    EXPECT_EQ(bytes.getCharValues()[0], 80);

    char out[3] = {1, -2, 3};
    CharArray written(out, 3);
    // The result 3 equals both the count passed and the length of the array.
    EXPECT_EQ(WrapperExtensions_setI2CBytes(&extensions, &bus, -7, 3, &written), 3);
    EXPECT_EQ(extensions.isSpectrumValid(0), 0);  // made on its own: no facade, no spectra
}

TEST(WrapperLinux64, ReachesTheReducedFacade) {
    WrapperLinux64 reduced;
    EXPECT_EQ(reduced.test5(), 5);
    EXPECT_STREQ(reduced.test4().getASCII(), "test4");
    EXPECT_EQ(reduced.openAllSpectrometers(), 2);
    EXPECT_STREQ(reduced.getSerialNumber(0).getASCII(), "SIM00001");
    // The flat getter fills an array that the caller made, so the caller also destroys it. Index 1
    // is the spectrometer with 1024 pixels.
    DoubleArray* spectrum = DoubleArray_Create();
    WrapperLinux64_getSpectrum_1(&reduced, 1, 0, spectrum);
    EXPECT_EQ(DoubleArray_getLength(spectrum), 1024);
    DoubleArray_Destroy(spectrum);
}

}  // namespace
