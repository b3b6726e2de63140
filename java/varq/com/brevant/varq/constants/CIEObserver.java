package com.brevant.varq.constants;

/** Stand-in: a standard observer's colour-matching functions; its luminous efficiency V is y-bar. */
public class CIEObserver {
    private final double[] wavelengths, xBar, yBar, zBar;
    private final String shortDescription, longDescription, reference;
    boolean fromBVX;

    public CIEObserver(double[] wl, double[] x_bar, double[] y_bar, double[] z_bar, String shortDescOrLocalizingString,
                       String longDescOrLocalizer, String sourceReference) {
        wavelengths = wl.clone();
        xBar = x_bar.clone();
        yBar = y_bar.clone();
        zBar = z_bar.clone();
        shortDescription = shortDescOrLocalizingString;
        longDescription = longDescOrLocalizer;
        reference = sourceReference;
    }

    public double[] getWavelengths() { return wavelengths.clone(); }
    public double[] getXBar() { return xBar.clone(); }
    public double[] getYBar() { return yBar.clone(); }
    public double[] getZBar() { return zBar.clone(); }
    public double[] getV() { return yBar.clone(); }
    public double getKm() { return 683.0; }
    public String getReference() { return reference; }
    public String getShortDescription() { return shortDescription; }
    public String getLongDescription() { return longDescription; }
    public String getCreator() { return fromBVX ? "BVX" : "user"; }
    public boolean isFromBVX() { return fromBVX; }

    @Override
    public String toString() {
        return "Observer " + shortDescription;
    }
}
