package com.brevant.varq.coreprocessing;

/** Stand-in: the sample less the dark spectrum. */
public class CoreScopeMinusDark extends CoreBase {
    public CoreScopeMinusDark() {}

    public static double[] processSpectrum(double[] dark, double[] sample) {
        if (!verifyArrays(dark, sample)) throw new IllegalArgumentException("spectra of different lengths");
        double[] out = new double[sample.length];
        for (int i = 0; i < out.length; i++) out[i] = sample[i] - dark[i];
        return out;
    }
}
