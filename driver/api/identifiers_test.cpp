// Everything that the facade and the classes around it look up exists on the Java side: a missing
// or misspelt method, signature or constant would leave its member answering defaults forever.

#include <gtest/gtest.h>

#include "BindingInspector.h"
#include "Kalvador_classes.h"

namespace {

using bvx::testing::unresolvedIdentifiers;
using None = std::vector<std::string>;

TEST(Identifiers, TheFacadeAndItsCoreTypesResolve) {
    EXPECT_EQ(unresolvedIdentifiers<Wrapper>(), None());
    EXPECT_EQ(unresolvedIdentifiers<Coefficients>(), None());
    EXPECT_EQ(unresolvedIdentifiers<HighResTimeStamp>(), None());
    EXPECT_EQ(unresolvedIdentifiers<ErrorCode>(), None());
    EXPECT_EQ(unresolvedIdentifiers<ExternalTriggerMode>(), None());
    EXPECT_EQ(unresolvedIdentifiers<OpCodes>(), None());
    EXPECT_EQ(unresolvedIdentifiers<USBConstants>(), None());
    EXPECT_EQ(unresolvedIdentifiers<USBProductInfo>(), None());
}

TEST(Identifiers, TheFeatureControllersResolve) {
    EXPECT_EQ(unresolvedIdentifiers<GPIO>(), None());
    EXPECT_EQ(unresolvedIdentifiers<SaturationThreshold>(), None());
    EXPECT_EQ(unresolvedIdentifiers<SPIBus>(), None());
    EXPECT_EQ(unresolvedIdentifiers<SingleStrobe>(), None());
    EXPECT_EQ(unresolvedIdentifiers<ContinuousStrobe>(), None());
    EXPECT_EQ(unresolvedIdentifiers<CurrentOut>(), None());
    EXPECT_EQ(unresolvedIdentifiers<BoardTemperature>(), None());
    EXPECT_EQ(unresolvedIdentifiers<DetectorTemperature>(), None());
    EXPECT_EQ(unresolvedIdentifiers<AnalogIn>(), None());
    EXPECT_EQ(unresolvedIdentifiers<AnalogOut>(), None());
    EXPECT_EQ(unresolvedIdentifiers<ExternalTriggerDelay>(), None());
    EXPECT_EQ(unresolvedIdentifiers<I2CBus>(), None());
    EXPECT_EQ(unresolvedIdentifiers<HighGainMode>(), None());
    EXPECT_EQ(unresolvedIdentifiers<IrradianceCalibrationFactor>(), None());
    EXPECT_EQ(unresolvedIdentifiers<RQ730_Functions>(), None());
    EXPECT_EQ(unresolvedIdentifiers<UV_VIS_LightSource>(), None());
    EXPECT_EQ(unresolvedIdentifiers<NonlinearityCorrectionProvider>(), None());
    EXPECT_EQ(unresolvedIdentifiers<StrayLightCorrection>(), None());
    EXPECT_EQ(unresolvedIdentifiers<Version>(), None());
    EXPECT_EQ(unresolvedIdentifiers<WavelengthCalibrationProvider>(), None());
    EXPECT_EQ(unresolvedIdentifiers<ThermoElectric>(), None());
    EXPECT_EQ(unresolvedIdentifiers<Loxa>(), None());
}

}  // namespace
