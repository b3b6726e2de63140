package standin.sim;

import standin.Standin;

/**
 * The feature objects that a simulated device hands out. The version, the detector cooler, the
 * calibration features and the digital I/O act on the device; every other feature is a recording
 * stand-in of its interface.
 */
final class FeatureControllers {
    private FeatureControllers() {}

    static Object make(String feature, Device device, Class<?> type) {
        switch (feature) {
            case "Version": return new VersionFeature(device);
            case "ThermoElectric": return new CoolerFeature(device);
            case "WavelengthCalibrationProvider": return new CalibrationFeatures.Wavelength(device);
            case "NonlinearityCorrectionProvider": return new CalibrationFeatures.Nonlinearity(device);
            case "StrayLightCorrection": return new CalibrationFeatures.StrayLight(device);
            case "GPIO": return new GpioFeature(device);
            default: return Standin.instance(type);
        }
    }
}
