package com.brevant.varq.wavelengthprocessing;

/** Stand-in: any axis as its pixel numbers. */
public class Pixels {
    public Pixels() {}

    public static double[] processSpectrum(double[] pixels) {
        double[] out = new double[pixels.length];
        for (int i = 0; i < out.length; i++) out[i] = i;
        return out;
    }
}
