package com.brevant.varq.coreprocessing;

/** Stand-in: absorbance, -log10 of the sample's transmission against the reference. */
public class CoreAbsorbance extends CoreBase {
    public CoreAbsorbance() {}

    public static double[] processSpectrum(double[] dark, double[] reference, double[] sample) {
        double[] out = ratio(dark, reference, sample);
        for (int i = 0; i < out.length; i++) out[i] = -Math.log10(out[i]);
        return out;
    }
}
