package standin.sim;

import com.brevant.kalvador.features.nonlinearitycorrection.NonlinearityCorrectionProvider;
import com.brevant.kalvador.features.straylightcorrection.StrayLightCorrection;
import com.brevant.kalvador.features.wavelengthcalibration.WavelengthCalibrationProvider;
import com.brevant.kalvador.spectrometer.Coefficients;

/**
 * The calibration features of a simulated device: each reads and writes one part of its channels'
 * calibrations (wavelength, nonlinearity or stray light), the one stored in the EEPROM or the one
 * in use, one coefficient set per channel.
 */
final class CalibrationFeatures {
    private CalibrationFeatures() {}

    /** The calibration sets of a device, limited to one part of them. */
    private abstract static class Part {
        final Device device;
        private final boolean wavelength, strayLight, nonlinearity;

        Part(Device device, boolean wavelength, boolean strayLight, boolean nonlinearity) {
            this.device = device;
            this.wavelength = wavelength;
            this.strayLight = strayLight;
            this.nonlinearity = nonlinearity;
        }

        Coefficients[] fromEeprom() {
            Coefficients[] sets = new Coefficients[device.channels.length];
            for (int c = 0; c < sets.length; c++) sets[c] = device.channel(c).eepromCalibration().toCoefficients();
            return sets;
        }

        Coefficients[] inUse() {
            Coefficients[] sets = new Coefficients[device.channels.length];
            for (int c = 0; c < sets.length; c++) sets[c] = device.channel(c).calibration().toCoefficients();
            return sets;
        }

        void toEeprom(Coefficients[] sets) {
            for (int c = 0; c < count(sets); c++)
                device.channel(c).writeEepromCalibration(Calibration.of(sets[c]), wavelength, strayLight, nonlinearity);
        }

        void use(Coefficients[] sets) {
            for (int c = 0; c < count(sets); c++) use(c, Calibration.of(sets[c]));
        }

        void use(int channel, Calibration calibration) {
            device.channel(channel).applyCalibration(calibration, wavelength, strayLight, nonlinearity);
        }

        /** One set per channel at the most; sets beyond the device's channels are refused. */
        private int count(Coefficients[] sets) {
            if (sets == null) throw new IllegalArgumentException("no coefficient sets given");
            if (sets.length > device.channels.length)
                throw new IllegalArgumentException(device.name + " has " + device.channels.length + " channel(s), not " + sets.length);
            return sets.length;
        }
    }

    static final class Wavelength extends Part implements WavelengthCalibrationProvider {
        Wavelength(Device device) { super(device, true, false, false); }

        @Override public void writeWavelengthCoefficientsToSpectrometer(Coefficients[] sets) { toEeprom(sets); }
        @Override public Coefficients[] readWavelengthCalibrationCoefficientsFromSpectrometer() { return fromEeprom(); }
        @Override public void setWavelengthCalibrationCoefficients(Coefficients[] sets) { use(sets); }
        @Override public Coefficients[] getWavelengthCalibrationCoefficients() { return inUse(); }
        @Override public double[] getWavelengths(int channel) { return device.channel(channel).wavelengths(); }
        @Override public void setWavelengths(double[] axis, int channel) { device.channel(channel).setWavelengths(axis); }
        @Override public String toString() { return "WavelengthCalibrationProvider of " + device.name; }
    }

    static final class Nonlinearity extends Part implements NonlinearityCorrectionProvider {
        Nonlinearity(Device device) { super(device, false, false, true); }

        @Override public void writeNonlinearityCoefficientsToSpectrometer(Coefficients[] sets) { toEeprom(sets); }
        @Override public Coefficients[] readNonlinearityCoefficientsFromSpectrometer() { return fromEeprom(); }
        @Override public void setNonlinearityCoefficients(Coefficients[] sets) { use(sets); }
        @Override public Coefficients[] getNonlinearityCoefficients() { return inUse(); }

        /** The coefficients of the polynomial in use, up to its order. */
        @Override public double[] getNonlinearityCoefficientsSingleChannel(int channel) {
            Calibration c = device.channel(channel).calibration();
            return java.util.Arrays.copyOf(c.nonlinearity, c.nonlinearityOrder + 1);
        }

        /** A polynomial of as many coefficients as given (one to eight): its order follows. */
        @Override public void setNonlinearityCoefficientsSingleChannel(double[] coefficients, int channel) {
            Calibration c = device.channel(channel).calibration();
            if (coefficients == null || coefficients.length < 1 || coefficients.length > c.nonlinearity.length)
                throw new IllegalArgumentException("a nonlinearity polynomial has 1 to " + c.nonlinearity.length + " coefficients");
            java.util.Arrays.fill(c.nonlinearity, 0);
            System.arraycopy(coefficients, 0, c.nonlinearity, 0, coefficients.length);
            c.nonlinearityOrder = coefficients.length - 1;
            use(channel, c);
        }

        @Override public String toString() { return "NonlinearityCorrectionProvider of " + device.name; }
    }

    static final class StrayLight extends Part implements StrayLightCorrection {
        StrayLight(Device device) { super(device, false, true, false); }

        @Override public void writeStrayLightCoefficientToSpectrometer(Coefficients[] sets) { toEeprom(sets); }
        @Override public Coefficients[] readStrayLightCorrectionCoefficientFromSpectrometer() { return fromEeprom(); }
        @Override public void setStrayLightCorrectionCoefficient(Coefficients[] sets) { use(sets); }
        @Override public Coefficients[] getStrayLightCorrectionCoefficient() { return inUse(); }
        @Override public double getStrayLight(int channel) { return device.channel(channel).calibration().strayLight; }

        /** A new stray-light value; its slope stays. */
        @Override public void setStrayLight(double value, int channel) {
            Calibration c = device.channel(channel).calibration();
            c.strayLight = value;
            use(channel, c);
        }

        @Override public String toString() { return "StrayLightCorrection of " + device.name; }
    }
}
