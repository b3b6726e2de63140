package com.brevant.varq.advancedprocessing;

/** Stand-in: the Kubelka-Munk function (1 - R)^2 / 2R of reflectances given as fractions. */
public class AdvancedKubelkaMonk {
    public AdvancedKubelkaMonk() {}

    public static double[] processReflectionArray(double[] reflectionValues) {
        double[] out = new double[reflectionValues.length];
        for (int i = 0; i < out.length; i++) {
            double r = reflectionValues[i];
            out[i] = (1 - r) * (1 - r) / (2 * r);
        }
        return out;
    }
}
