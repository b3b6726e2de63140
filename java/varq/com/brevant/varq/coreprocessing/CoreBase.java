package com.brevant.varq.coreprocessing;

/** Stand-in: the base of the measurement modes and their argument checks. */
public class CoreBase {
    public CoreBase() {}

    public static boolean verifyArrays(double[] dark, double[] reference, double[] sample, double[] wavelengths) {
        return verifyArrays(dark, reference, sample) && wavelengths != null && wavelengths.length == sample.length;
    }

    public static boolean verifyArrays(double[] dark, double[] reference, double[] sample) {
        return verifyArrays(dark, sample) && reference != null && reference.length == sample.length;
    }

    public static boolean verifyArrays(double[] dark, double[] sample) {
        return dark != null && sample != null && sample.length > 0 && dark.length == sample.length;
    }

    /** (sample - dark) / (reference - dark) per pixel; 0 where the reference equals the dark. */
    static double[] ratio(double[] dark, double[] reference, double[] sample) {
        if (!verifyArrays(dark, reference, sample)) throw new IllegalArgumentException("spectra of different lengths");
        double[] out = new double[sample.length];
        for (int i = 0; i < out.length; i++) {
            double span = reference[i] - dark[i];
            out[i] = span == 0 ? 0 : (sample[i] - dark[i]) / span;
        }
        return out;
    }

    /** The ratio in percent: transmission and reflection alike. */
    static double[] percent(double[] dark, double[] reference, double[] sample) {
        double[] out = ratio(dark, reference, sample);
        for (int i = 0; i < out.length; i++) out[i] *= 100;
        return out;
    }
}
