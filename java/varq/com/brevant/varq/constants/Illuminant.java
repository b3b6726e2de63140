package com.brevant.varq.constants;

/** Stand-in: a light source's relative spectral power at its wavelengths, with its descriptions. */
public class Illuminant {
    private double[] wavelengths;
    private final double[] values;
    private final String shortDescription, longDescription;
    boolean fromBVX;

    public Illuminant(double[] wl, double[] vals, String shortDescOrLocalizer, String longDescOrLocalizer) {
        wavelengths = wl.clone();
        values = vals.clone();
        shortDescription = shortDescOrLocalizer;
        longDescription = longDescOrLocalizer;
    }

    public String getShortDescription() { return shortDescription; }
    public String getLongDescription() { return longDescription; }
    public double[] getWavelengths() { return wavelengths.clone(); }
    public void setWavelengths(double[] newWl) { wavelengths = newWl.clone(); }
    public double[] getValues() { return values.clone(); }
    public String getCreator() { return fromBVX ? "BVX" : "user"; }
    public boolean isFromBVX() { return fromBVX; }

    @Override
    public String toString() {
        return "Illuminant " + shortDescription;
    }
}
