package com.brevant.varq.advancedprocessing;

import com.brevant.varq.constants.CIEObserver;
import com.brevant.varq.constants.Illuminant;

/**
 * Stand-in: tristimulus values of a spectrum under an observer, the colour-matching functions
 * interpolated onto the spectrum's wavelengths. Emissive colours are scaled to Y = 100, reflective
 * ones (reflectances as fractions) by the illuminant so that a perfect white gives the white
 * point; the white point is the illuminant's, scaled to Y = 100.
 */
public class AdvancedColor {
    private AdvancedColor() {}

    public static CIEColor computeEmissiveChromaticity(double[] energyWavelengths, double[] energySpectrum,
                                                       CIEObserver observer, Illuminant illuminant) {
        double[] xyz = tristimulus(energyWavelengths, energySpectrum, null, observer);
        double k = 100 / xyz[1];
        return color(xyz, k, energyWavelengths, energySpectrum, observer, illuminant);
    }

    public static CIEColor computeReflectiveChromaticity(double[] energyWavelengths, double[] energySpectrum,
                                                         CIEObserver observer, Illuminant illuminant) {
        double[] light = onto(energyWavelengths, illuminant.getWavelengths(), illuminant.getValues());
        double[] xyz = tristimulus(energyWavelengths, energySpectrum, light, observer);
        double k = 100 / tristimulus(energyWavelengths, null, light, observer)[1];
        return color(xyz, k, energyWavelengths, energySpectrum, observer, illuminant);
    }

    private static CIEColor color(double[] xyz, double k, double[] wl, double[] spectrum, CIEObserver observer,
                                  Illuminant illuminant) {
        double[] white = tristimulus(illuminant.getWavelengths(), null, illuminant.getValues(), observer);
        double w = 100 / white[1];
        return new CIEColor(k * xyz[0], k * xyz[1], k * xyz[2], w * white[0], 100, w * white[2], wl, spectrum,
                            observer, illuminant);
    }

    /** Sums of spectrum x light x each colour-matching function (a null factor counts as 1). */
    static double[] tristimulus(double[] wl, double[] spectrum, double[] light, CIEObserver observer) {
        double[][] cmf = {onto(wl, observer.getWavelengths(), observer.getXBar()),
                          onto(wl, observer.getWavelengths(), observer.getYBar()),
                          onto(wl, observer.getWavelengths(), observer.getZBar())};
        double[] sums = new double[3];
        for (int i = 0; i < wl.length; i++) {
            double v = (spectrum == null ? 1 : spectrum[i]) * (light == null ? 1 : light[i]);
            for (int c = 0; c < 3; c++) sums[c] += v * cmf[c][i];
        }
        return sums;
    }

    /** `values` given at `from`, linearly interpolated at `to` (0 outside). */
    static double[] onto(double[] to, double[] from, double[] values) {
        double[] out = new double[to.length];
        for (int i = 0; i < to.length; i++) {
            for (int j = 0; j + 1 < from.length; j++) {
                if (to[i] >= from[j] && to[i] <= from[j + 1]) {
                    double t = (to[i] - from[j]) / (from[j + 1] - from[j]);
                    out[i] = values[j] + t * (values[j + 1] - values[j]);
                    break;
                }
            }
        }
        return out;
    }
}
