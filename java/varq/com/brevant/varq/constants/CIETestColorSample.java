package com.brevant.varq.constants;

/** Stand-in: a test colour sample's reflectance, empty until its values are set. */
public class CIETestColorSample {
    private int number;
    private String name = "";
    private double[] wavelengths = new double[0];
    private double[] values = new double[0];

    public CIETestColorSample() {}

    public int getSampleNumber() { return number; }
    public double[] getWavelengths() { return wavelengths.clone(); }
    public double[] getValues() { return values.clone(); }

    public void setValues(int number, String name, double[] wl, double[] spectrum) {
        this.number = number;
        this.name = name;
        wavelengths = wl.clone();
        values = spectrum.clone();
    }

    @Override
    public String toString() {
        return "TCS" + number + " " + name;
    }
}
