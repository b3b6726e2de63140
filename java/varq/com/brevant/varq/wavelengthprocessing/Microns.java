package com.brevant.varq.wavelengthprocessing;

/** Stand-in: wavelengths in nanometres as microns. */
public class Microns {
    public Microns() {}

    public static double[] processSpectrum(double[] wavelengths) {
        double[] out = new double[wavelengths.length];
        for (int i = 0; i < out.length; i++) out[i] = wavelengths[i] / 1000;
        return out;
    }
}
