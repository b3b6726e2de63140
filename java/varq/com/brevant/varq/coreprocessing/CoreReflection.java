package com.brevant.varq.coreprocessing;

/** Stand-in: percent reflection, 100 (sample - dark) / (reference - dark). */
public class CoreReflection extends CoreBase {
    public CoreReflection() {}

    public static double[] processSpectrum(double[] dark, double[] reference, double[] sample) {
        return percent(dark, reference, sample);
    }
}
