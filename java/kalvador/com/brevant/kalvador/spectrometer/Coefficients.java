package com.brevant.kalvador.spectrometer;

import java.util.Arrays;

/**
 * Stand-in of one calibration coefficient set: the wavelength polynomial (intercept, first, second,
 * third order), the detector-nonlinearity polynomial (coefficients 0 to 7 and its order) and the
 * stray-light value with its slope. A set made with the no-argument constructor is empty.
 */
public class Coefficients {
    public static final int WL_INTERCEPT = 0;
    public static final int WL_FIRST = 1;
    public static final int WL_SECOND = 2;
    public static final int WL_THIRD = 3;
    public static final int STRAY_LIGHT = 4;
    public static final int NL_0 = 5;
    public static final int NL_1 = 6;
    public static final int NL_2 = 7;
    public static final int NL_3 = 8;
    public static final int NL_4 = 9;
    public static final int NL_5 = 10;
    public static final int NL_6 = 11;
    public static final int NL_7 = 12;
    public static final int NL_ORDER = 13;

    private final double[] wavelength = new double[4];
    private final double[] nonlinearity = new double[8];
    private int nonlinearityOrder;
    private double strayLight;
    private double strayLightSlope;

    public Coefficients() {}

    public synchronized String[] getDescriptions() {
        return new String[] {"Wavelength intercept", "Wavelength first order", "Wavelength second order",
            "Wavelength third order", "Stray light", "Nonlinearity 0", "Nonlinearity 1", "Nonlinearity 2",
            "Nonlinearity 3", "Nonlinearity 4", "Nonlinearity 5", "Nonlinearity 6", "Nonlinearity 7",
            "Nonlinearity order"};
    }

    public synchronized double getWlIntercept() { return wavelength[0]; }
    public synchronized void setWlIntercept(double v) { wavelength[0] = v; }
    public synchronized double getWlFirst() { return wavelength[1]; }
    public synchronized void setWlFirst(double v) { wavelength[1] = v; }
    public synchronized double getWlSecond() { return wavelength[2]; }
    public synchronized void setWlSecond(double v) { wavelength[2] = v; }
    public synchronized double getWlThird() { return wavelength[3]; }
    public synchronized void setWlThird(double v) { wavelength[3] = v; }
    public synchronized double[] getWlCoefficients() { return wavelength.clone(); }
    public synchronized void setWlCoefficients(double[] c) { copyInto(c, wavelength); }

    public synchronized double getNlCoef0() { return nonlinearity[0]; }
    public synchronized void setNlCoef0(double v) { nonlinearity[0] = v; }
    public synchronized double getNlCoef1() { return nonlinearity[1]; }
    public synchronized void setNlCoef1(double v) { nonlinearity[1] = v; }
    public synchronized double getNlCoef2() { return nonlinearity[2]; }
    public synchronized void setNlCoef2(double v) { nonlinearity[2] = v; }
    public synchronized double getNlCoef3() { return nonlinearity[3]; }
    public synchronized void setNlCoef3(double v) { nonlinearity[3] = v; }
    public synchronized double getNlCoef4() { return nonlinearity[4]; }
    public synchronized void setNlCoef4(double v) { nonlinearity[4] = v; }
    public synchronized double getNlCoef5() { return nonlinearity[5]; }
    public synchronized void setNlCoef5(double v) { nonlinearity[5] = v; }
    public synchronized double getNlCoef6() { return nonlinearity[6]; }
    public synchronized void setNlCoef6(double v) { nonlinearity[6] = v; }
    public synchronized double getNlCoef7() { return nonlinearity[7]; }
    public synchronized void setNlCoef7(double v) { nonlinearity[7] = v; }
    public synchronized int getNlOrder() { return nonlinearityOrder; }
    public synchronized void setNlOrder(int order) { nonlinearityOrder = order; }
    public synchronized double[] getNlCoefficients() { return nonlinearity.clone(); }
    public synchronized void setNlCoefficients(double[] c) { copyInto(c, nonlinearity); }

    public synchronized double getStrayLight() { return strayLight; }
    public synchronized double getStrayLightSlope() { return strayLightSlope; }
    public synchronized void setStrayLight(double v) { strayLight = v; }
    public synchronized void setStrayLight(double v, double slope) {
        strayLight = v;
        strayLightSlope = slope;
    }

    /** Missing values of a shorter array are zero; the extra ones of a longer array are ignored. */
    private static void copyInto(double[] from, double[] to) {
        Arrays.fill(to, 0);
        System.arraycopy(from, 0, to, 0, Math.min(from.length, to.length));
    }

    @Override
    public synchronized String toString() {
        return "Coefficients[wavelength " + Arrays.toString(wavelength) + ", nonlinearity "
            + Arrays.toString(nonlinearity) + " order " + nonlinearityOrder + ", stray light " + strayLight
            + " slope " + strayLightSlope + "]";
    }
}
