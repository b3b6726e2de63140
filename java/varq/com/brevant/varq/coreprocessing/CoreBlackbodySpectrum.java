package com.brevant.varq.coreprocessing;

import standin.Standin;

/**
 * Stand-in: Planck's law. The unnormalised spectrum is the spectral radiance of a black body in
 * W / (m^2 sr nm) at wavelengths in nm; calculateBlackbodyAtWavelengthMicrons gives it in
 * W / (m^2 sr um) at a wavelength in um. Wien's displacement law gives the wavelength of the
 * maximum, b / T with b = 2897.771955 um K.
 */
public class CoreBlackbodySpectrum {
    private static final double H = 6.62607015e-34;      // Planck constant, J s
    private static final double C = 299792458;            // speed of light, m/s
    private static final double K = 1.380649e-23;         // Boltzmann constant, J/K
    private static final double WIEN_UM_K = 2897.771955;  // Wien's displacement constant, um K

    public CoreBlackbodySpectrum() {
        Standin.log(this, "<init>", "()V");
    }

    public static double[] calcBlackbodySpectrumUnnormalized(double[] wavelengths, double colorTemperature) {
        Standin.log(CoreBlackbodySpectrum.class, "calcBlackbodySpectrumUnnormalized", "([DD)[D", wavelengths, colorTemperature);
        return spectrum(wavelengths, colorTemperature, 1);
    }

    public static double[] calcBlackbodySpectrumNormalizedOneAtPeak(double[] wavelengths, double colorTemperature) {
        Standin.log(CoreBlackbodySpectrum.class, "calcBlackbodySpectrumNormalizedOneAtPeak", "([DD)[D", wavelengths, colorTemperature);
        double peakNm = WIEN_UM_K / checkedTemperature(colorTemperature) * 1000;
        return spectrum(wavelengths, colorTemperature, 1 / radiancePerNm(peakNm, colorTemperature));
    }

    public static double[] calcBlackbodySpectrumNormalized100At560Nm(double[] wavelengths, double colorTemperature) {
        Standin.log(CoreBlackbodySpectrum.class, "calcBlackbodySpectrumNormalized100At560Nm", "([DD)[D", wavelengths, colorTemperature);
        return spectrum(wavelengths, colorTemperature, 100 / radiancePerNm(560, checkedTemperature(colorTemperature)));
    }

    public static double computeMaxEnergyWavelengthMicrons(double colorTemperature) {
        Standin.log(CoreBlackbodySpectrum.class, "computeMaxEnergyWavelengthMicrons", "(D)D", colorTemperature);
        return WIEN_UM_K / checkedTemperature(colorTemperature);
    }

    public static double calculateBlackbodyAtWavelengthMicrons(double wavelength, double colorTemperature) {
        Standin.log(CoreBlackbodySpectrum.class, "calculateBlackbodyAtWavelengthMicrons", "(DD)D", wavelength, colorTemperature);
        return radiancePerNm(wavelength * 1000, checkedTemperature(colorTemperature)) * 1000;
    }

    private static double[] spectrum(double[] wavelengths, double kelvin, double scale) {
        checkedTemperature(kelvin);
        if (wavelengths == null) throw new IllegalArgumentException("no wavelengths given");
        double[] out = new double[wavelengths.length];
        for (int i = 0; i < out.length; i++) out[i] = scale * radiancePerNm(wavelengths[i], kelvin);
        return out;
    }

    /** Spectral radiance in W / (m^2 sr nm) at `nm`. */
    private static double radiancePerNm(double nm, double kelvin) {
        if (!(nm > 0) || Double.isInfinite(nm)) throw new IllegalArgumentException("a wavelength must be above 0 nm, not " + nm);
        double m = nm * 1e-9;
        return 2 * H * C * C / Math.pow(m, 5) / Math.expm1(H * C / (m * K * kelvin)) * 1e-9;
    }

    private static double checkedTemperature(double kelvin) {
        if (!(kelvin > 0) || Double.isInfinite(kelvin))
            throw new IllegalArgumentException("a colour temperature must be above 0 K, not " + kelvin);
        return kelvin;
    }
}
