package com.brevant.varq.advancedprocessing;

import com.brevant.varq.advancedprocessing.colorspaces.XYZColor;
import com.brevant.varq.constants.CIEObserver;
import com.brevant.varq.constants.Illuminant;

/** Stand-in: a computed colour with its white point, the data it came from, observer and illuminant. */
public class CIEColor extends XYZColor {
    public static final int DISPLAY_2_DEGREE_D65_WHITE = 1;
    public static final int DISPLAY_ICC_200_LUX_D50_WHITE = 2;
    public static final int DISPLAY_DEFAULT = DISPLAY_2_DEGREE_D65_WHITE;

    private final double xReference, yReference, zReference;
    private final double[] wavelengths, energySpectrum;
    private final CIEObserver observer;
    private final Illuminant illuminant;

    public CIEColor(double X, double Y, double Z, double XReference, double YReference, double ZReference,
                    double[] wavelengths, double[] energySpectrum, CIEObserver observer, Illuminant illuminant) {
        super(X, Y, Z);
        xReference = XReference;
        yReference = YReference;
        zReference = ZReference;
        this.wavelengths = wavelengths.clone();
        this.energySpectrum = energySpectrum.clone();
        this.observer = observer;
        this.illuminant = illuminant;
    }

    public Illuminant getIlluminant() { return illuminant; }
    public CIEObserver getObserver() { return observer; }
    public double getXReference() { return xReference; }
    public double getYReference() { return yReference; }
    public double getZReference() { return zReference; }
    public double[] getWavelengths() { return wavelengths.clone(); }
    public double[] getEnergySpectrum() { return energySpectrum.clone(); }
}
