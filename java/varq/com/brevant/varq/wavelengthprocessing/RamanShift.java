package com.brevant.varq.wavelengthprocessing;

/** Stand-in: wavelengths in nanometres as Raman shifts in 1/cm from the laser wavelength. */
public class RamanShift {
    public RamanShift() {}

    public static double[] processSpectrum(double[] wavelengths, double laserWavelength) {
        double[] out = new double[wavelengths.length];
        for (int i = 0; i < out.length; i++) out[i] = 1e7 / laserWavelength - 1e7 / wavelengths[i];
        return out;
    }
}
