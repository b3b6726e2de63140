package com.brevant.varq.coreprocessing;

/** Stand-in: percent reflection, 100 (sample - dark) / (reference - dark). */
public class CoreReflection extends CoreBase {
    public CoreReflection() {}

    public static double[] processSpectrum(double[] dark, double[] reference, double[] sample) {
        double[] out = ratio(dark, reference, sample);
        for (int i = 0; i < out.length; i++) out[i] *= 100;
        return out;
    }
}
