// Everything that the facade and the classes around it look up exists on the Java side: a missing
// or misspelt method, signature or constant would leave its member answering defaults forever.

#include <gtest/gtest.h>

#include "BindingInspector.h"
#include "Kalvador_classes.h"

namespace {

using bvx::testing::expectEveryIdentifierResolves;

TEST(Identifiers, TheFacadeAndItsCoreTypesResolve) {
    expectEveryIdentifierResolves<Wrapper, Coefficients, HighResTimeStamp, ErrorCode, ExternalTriggerMode, OpCodes,
                                  USBConstants, USBProductInfo>();
}

TEST(Identifiers, TheFeatureControllersResolve) {
    expectEveryIdentifierResolves<GPIO, SaturationThreshold, SPIBus, SingleStrobe, ContinuousStrobe, CurrentOut,
                                  BoardTemperature, DetectorTemperature, AnalogIn, AnalogOut, ExternalTriggerDelay,
                                  I2CBus, HighGainMode, IrradianceCalibrationFactor, RQ730_Functions,
                                  UV_VIS_LightSource, NonlinearityCorrectionProvider, StrayLightCorrection,
                                  Version, WavelengthCalibrationProvider, ThermoElectric, Loxa>();
}

}  // namespace
