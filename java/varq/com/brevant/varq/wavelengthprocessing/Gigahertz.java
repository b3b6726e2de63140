package com.brevant.varq.wavelengthprocessing;

/** Stand-in: wavelengths in nanometres as frequencies in gigahertz. */
public class Gigahertz {
    public Gigahertz() {}

    public static double[] processSpectrum(double[] wavelengths) {
        double[] out = new double[wavelengths.length];
        for (int i = 0; i < out.length; i++) out[i] = 299792458.0 / wavelengths[i];
        return out;
    }
}
