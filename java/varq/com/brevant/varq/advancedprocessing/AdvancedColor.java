package com.brevant.varq.advancedprocessing;

import com.brevant.varq.constants.CIEObserver;
import com.brevant.varq.constants.Illuminant;
import standin.colorimetry.SpectralMath;

/**
 * Stand-in: tristimulus values of a spectrum under an observer, the colour-matching functions and
 * the illuminant interpolated onto the spectrum's wavelengths and integrated over them (each
 * point weighted by its share of the axis, so uneven spacing counts as it should). Emissive
 * colours are scaled to Y = 100, with the illuminant's own light (on its own axis) as the white
 * point; reflective ones (reflectances as fractions) are scaled so that a perfect white has
 * Y = 100, with the white point taken on the sample's axis, where the reflectance is known.
 */
public class AdvancedColor {
    private AdvancedColor() {}

    public static CIEColor computeEmissiveChromaticity(double[] energyWavelengths, double[] energySpectrum,
                                                       CIEObserver observer, Illuminant illuminant) {
        SpectralMath.checkAxis(energyWavelengths, energySpectrum);
        double[] xyz = tristimulus(energyWavelengths, energySpectrum, null, observer);
        double[] ownAxis = illuminant.getWavelengths();
        SpectralMath.checkAxis(ownAxis, illuminant.getValues());
        double[] white = tristimulus(ownAxis, illuminant.getValues(), null, observer);
        if (!(xyz[1] > 0)) throw new IllegalArgumentException("the spectrum has no light that the observer sees");
        return color(xyz, 100 / xyz[1], white, energyWavelengths, energySpectrum, observer, illuminant);
    }

    public static CIEColor computeReflectiveChromaticity(double[] energyWavelengths, double[] energySpectrum,
                                                         CIEObserver observer, Illuminant illuminant) {
        SpectralMath.checkAxis(energyWavelengths, energySpectrum);
        double[] light = light(energyWavelengths, illuminant);
        double[] xyz = tristimulus(energyWavelengths, energySpectrum, light, observer);
        double[] white = tristimulus(energyWavelengths, null, light, observer);
        return color(xyz, 100 / white[1], white, energyWavelengths, energySpectrum, observer, illuminant);
    }

    private static double[] light(double[] wl, Illuminant illuminant) {
        double[] light = SpectralMath.onto(wl, illuminant.getWavelengths(), illuminant.getValues());
        double any = 0;
        for (double v : light) any += Math.abs(v);
        if (any == 0) throw new IllegalArgumentException("the illuminant gives no light at the spectrum's wavelengths");
        return light;
    }

    private static CIEColor color(double[] xyz, double k, double[] white, double[] wl, double[] spectrum,
                                  CIEObserver observer, Illuminant illuminant) {
        double w = 100 / white[1];
        return new CIEColor(k * xyz[0], k * xyz[1], k * xyz[2], w * white[0], 100, w * white[2], wl, spectrum,
                            observer, illuminant);
    }

    /** Integrals of spectrum x light x each colour-matching function over `wl` (a null factor counts as 1). */
    static double[] tristimulus(double[] wl, double[] spectrum, double[] light, CIEObserver observer) {
        double[][] cmf = {SpectralMath.onto(wl, observer.getWavelengths(), observer.getXBar()),
                          SpectralMath.onto(wl, observer.getWavelengths(), observer.getYBar()),
                          SpectralMath.onto(wl, observer.getWavelengths(), observer.getZBar())};
        double[] weight = SpectralMath.trapezoidWeights(wl);
        double[] sums = new double[3];
        for (int i = 0; i < wl.length; i++) {
            double v = weight[i] * (spectrum == null ? 1 : spectrum[i]) * (light == null ? 1 : light[i]);
            for (int c = 0; c < 3; c++) sums[c] += v * cmf[c][i];
        }
        return sums;
    }
}
