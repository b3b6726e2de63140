package com.brevant.varq.wavelengthprocessing;

/** Stand-in: wavelengths in nanometres as wavenumbers in 1/cm. */
public class Wavenumbers {
    public Wavenumbers() {}

    public static double[] processSpectrum(double[] wavelengths) {
        double[] out = new double[wavelengths.length];
        for (int i = 0; i < out.length; i++) out[i] = 1e7 / wavelengths[i];
        return out;
    }
}
