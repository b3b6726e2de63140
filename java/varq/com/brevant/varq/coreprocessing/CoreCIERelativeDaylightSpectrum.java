package com.brevant.varq.coreprocessing;

import standin.Standin;
import standin.colorimetry.CieTables;
import standin.colorimetry.SpectralMath;

/**
 * Stand-in: the CIE relative spectral power of daylight at a correlated colour temperature from
 * 4000 K to 25000 K, S = S0 + M1 S1 + M2 S2 from the published basis functions (interpolated
 * linearly between their 10 nm points, 380 to 780 nm), with the chromaticity of daylight
 * x_D(T), y_D = -3 x_D^2 + 2.870 x_D - 0.275 and M1, M2 from it. 100 at 560 nm.
 */
public class CoreCIERelativeDaylightSpectrum {
    protected CoreCIERelativeDaylightSpectrum() {
        Standin.log(this, "<init>", "()V");
    }

    public static double[] computeRelativeDaylightSpectrum(double[] wavelengths, double colorTemperature) {
        Standin.log(CoreCIERelativeDaylightSpectrum.class, "computeRelativeDaylightSpectrum", "([DD)[D", wavelengths,
            colorTemperature);
        double t = colorTemperature;
        if (!(t >= 4000 && t <= 25000))
            throw new IllegalArgumentException("CIE daylight is defined from 4000 K to 25000 K, not at " + t + " K");
        if (wavelengths == null) throw new IllegalArgumentException("no wavelengths given");
        double xd = t <= 7000
            ? -4.6070e9 / (t * t * t) + 2.9678e6 / (t * t) + 0.09911e3 / t + 0.244063
            : -2.0064e9 / (t * t * t) + 1.9018e6 / (t * t) + 0.24748e3 / t + 0.237040;
        double yd = -3 * xd * xd + 2.870 * xd - 0.275;
        double m = 0.0241 + 0.2562 * xd - 0.7341 * yd;
        double m1 = (-1.3515 - 1.7703 * xd + 5.9114 * yd) / m;
        double m2 = (0.0300 - 31.4424 * xd + 30.0717 * yd) / m;
        double[] axis = CieTables.wavelengths();
        double first = axis[0], last = axis[axis.length - 1];
        double[] out = new double[wavelengths.length];
        for (int i = 0; i < out.length; i++) {
            double nm = wavelengths[i];
            if (!(nm >= first && nm <= last))
                throw new IllegalArgumentException("the daylight basis functions cover " + first + " to " + last
                    + " nm, not " + nm + " nm");
            out[i] = SpectralMath.at(nm, axis, CieTables.column(CieTables.DAYLIGHT, 0))
                + m1 * SpectralMath.at(nm, axis, CieTables.column(CieTables.DAYLIGHT, 1))
                + m2 * SpectralMath.at(nm, axis, CieTables.column(CieTables.DAYLIGHT, 2));
        }
        return out;
    }
}
