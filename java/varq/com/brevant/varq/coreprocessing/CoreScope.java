package com.brevant.varq.coreprocessing;

/** Stand-in: scope mode, the sample as it is. */
public class CoreScope extends CoreBase {
    public CoreScope() {}

    public static double[] processSpectrum(double[] dark, double[] reference, double[] sample) {
        return sample.clone();
    }

    public static double[] processSpectrum(double[] sample) {
        return sample.clone();
    }
}
