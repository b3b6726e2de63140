package com.brevant.varq.constants;

import java.util.List;
import standin.colorimetry.CieTables;

/**
 * Stand-in: the catalogue. Its observers, illuminants and samples are made once, so every look-up
 * hands out the same Java objects. The observers (CIE 1931 2 degree, CIE 1964 10 degree), the
 * illuminants A, D65 and E and the daylight basis functions are the published CIE tables at 10 nm
 * from 380 to 780 nm (standin.colorimetry.CieTables); the test colour samples are synthetic
 * reflectances, not the CIE's.
 */
public class CIEConstants {
    private static final double[] WAVELENGTHS = CieTables.wavelengths();
    private static final List<CIEObserver> OBSERVERS = List.of(
        observer("CIE 1931 2 degree", CieTables.CIE1931), observer("CIE 1964 10 degree", CieTables.CIE1964));
    private static final List<CIEIlluminant> ILLUMINANTS = List.of(illuminantA(), d65(), equalEnergy());
    private static final List<CIETestColorSample> SAMPLES = samples(14);
    private static final CIEDaylightSPDFactors DAYLIGHT = daylight();
    private static boolean loaded;

    public CIEConstants() {}

    public static CIEDaylightSPDFactors getDaylightSPDFactors() { return DAYLIGHT; }

    /** Samples are numbered from 1, as the CIE numbers them. */
    public static CIETestColorSample getTestColorSample(int cieIndex) { return SAMPLES.get(cieIndex - 1); }
    public static CIETestColorSample[] getTestColorSamples() { return SAMPLES.toArray(new CIETestColorSample[0]); }

    public static CIEIlluminant getIlluminant(String name) {
        for (CIEIlluminant i : ILLUMINANTS)
            if (i.getShortDescription().equals(name)) return i;
        return null;
    }

    public static Illuminant getIlluminantByName(String name) { return getIlluminant(name); }
    public static CIEIlluminant[] getIlluminants() { return ILLUMINANTS.toArray(new CIEIlluminant[0]); }
    public static int getNumberOfIlluminants() { return ILLUMINANTS.size(); }
    public static CIEIlluminant getCIEIlluminantByIndex(int index) { return ILLUMINANTS.get(index); }
    public static Illuminant getIlluminantByIndex(int index) { return ILLUMINANTS.get(index); }

    public static CIEObserver getObserver(String name) {
        for (CIEObserver o : OBSERVERS)
            if (o.getShortDescription().equals(name)) return o;
        return null;
    }

    public static CIEObserver[] getObservers() { return OBSERVERS.toArray(new CIEObserver[0]); }
    public static int getNumberOfObservers() { return OBSERVERS.size(); }
    public static CIEObserver getCIEObserverByIndex(int index) { return OBSERVERS.get(index); }

    public static synchronized void loadAllConstants() { loaded = true; }

    // ---- the data ----

    /** A Gaussian with different widths left and right of its centre. */
    private static double lobe(double wl, double centre, double left, double right) {
        double t = (wl - centre) / (wl < centre ? left : right);
        return Math.exp(-0.5 * t * t);
    }

    private static CIEObserver observer(String name, double[][] table) {
        CIEObserver o = new CIEObserver(WAVELENGTHS, CieTables.column(table, 0), CieTables.column(table, 1),
            CieTables.column(table, 2), name, name + " standard observer", "CIE 15");
        o.fromBVX = true;
        return o;
    }

    private static CIEIlluminant illuminantA() {
        double[] v = new double[WAVELENGTHS.length];
        for (int i = 0; i < v.length; i++) v[i] = CieTables.illuminantA(WAVELENGTHS[i]);
        CIEIlluminant il = new CIEIlluminant(WAVELENGTHS, v, "A", "Illuminant A (2856 K)", "CIE 15");
        il.fromBVX = true;
        return il;
    }

    private static CIEIlluminant d65() {
        CIEIlluminant il = new CIEIlluminant(WAVELENGTHS, CieTables.D65, "D65", "Illuminant D65 (6504 K)", "CIE 15");
        il.fromBVX = true;
        return il;
    }

    private static CIEIlluminant equalEnergy() {
        double[] v = new double[WAVELENGTHS.length];
        java.util.Arrays.fill(v, 100);
        CIEIlluminant il = new CIEIlluminant(WAVELENGTHS, v, "E", "Equal-energy illuminant", "CIE 15");
        il.fromBVX = true;
        return il;
    }

    private static List<CIETestColorSample> samples(int count) {
        CIETestColorSample[] out = new CIETestColorSample[count];
        for (int s = 0; s < count; s++) {
            double[] r = new double[WAVELENGTHS.length];
            for (int i = 0; i < r.length; i++) r[i] = 0.2 + 0.6 * lobe(WAVELENGTHS[i], 400 + 25 * s, 60, 60);
            out[s] = new CIETestColorSample();
            out[s].setValues(s + 1, "TCS" + (s + 1), WAVELENGTHS, r);
        }
        return List.of(out);
    }

    private static CIEDaylightSPDFactors daylight() {
        CIEDaylightSPDFactors f = new CIEDaylightSPDFactors();
        f.setFactors(WAVELENGTHS, CieTables.column(CieTables.DAYLIGHT, 0), CieTables.column(CieTables.DAYLIGHT, 1),
            CieTables.column(CieTables.DAYLIGHT, 2));
        return f;
    }
}
