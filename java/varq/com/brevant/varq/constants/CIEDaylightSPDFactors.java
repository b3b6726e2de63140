package com.brevant.varq.constants;

/** Stand-in: the daylight basis functions S0, S1, S2 at their wavelengths, empty until set. */
public class CIEDaylightSPDFactors {
    private double[] wavelengths = new double[0], s0 = new double[0], s1 = new double[0], s2 = new double[0];

    public CIEDaylightSPDFactors() {}

    public double[] getS0Factors() { return s0.clone(); }
    public double[] getS1Factors() { return s1.clone(); }
    public double[] getS2Factors() { return s2.clone(); }
    public double[] getWavelengths() { return wavelengths.clone(); }

    public void setFactors(double[] wl, double[] s0, double[] s1, double[] s2) {
        wavelengths = wl.clone();
        this.s0 = s0.clone();
        this.s1 = s1.clone();
        this.s2 = s2.clone();
    }

    @Override
    public String toString() {
        return "Daylight factors at " + wavelengths.length + " wavelengths";
    }
}
