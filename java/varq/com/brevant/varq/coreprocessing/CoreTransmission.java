package com.brevant.varq.coreprocessing;

/** Stand-in: percent transmission, 100 (sample - dark) / (reference - dark). */
public class CoreTransmission extends CoreBase {
    public CoreTransmission() {}

    public static double[] processSpectrum(double[] dark, double[] reference, double[] sample) {
        return percent(dark, reference, sample);
    }
}
