package com.brevant.varq.constants;

import java.util.List;
import standin.Standin;
import standin.colorimetry.CieTables;

/**
 * Stand-in: the catalogue. Its observers and illuminants are made once, so every look-up hands out
 * the same Java objects. The observers (CIE 1931 2 degree, CIE 1964 10 degree), the illuminants A,
 * D65 and E and the daylight basis functions are the published CIE tables at 10 nm from 380 to
 * 780 nm (standin.colorimetry.CieTables). The CIE's test colour samples are not held: their
 * look-ups refuse rather than answer other reflectances under the CIE's numbers.
 */
public class CIEConstants {
    private static final double[] WAVELENGTHS = CieTables.wavelengths();
    private static final List<CIEObserver> OBSERVERS = List.of(
        observer("CIE 1931 2 degree", CieTables.CIE1931), observer("CIE 1964 10 degree", CieTables.CIE1964));
    private static final List<CIEIlluminant> ILLUMINANTS = List.of(illuminantA(), d65(), equalEnergy());
    private static final CIEDaylightSPDFactors DAYLIGHT = daylight();
    private static boolean loaded;

    public CIEConstants() {}

    public static CIEDaylightSPDFactors getDaylightSPDFactors() { return DAYLIGHT; }

    public static CIETestColorSample getTestColorSample(int cieIndex) {
        throw Standin.refuse(CIEConstants.class, "getTestColorSample",
            "(I)Lcom/brevant/varq/constants/CIETestColorSample;", cieIndex);
    }

    public static CIETestColorSample[] getTestColorSamples() {
        throw Standin.refuse(CIEConstants.class, "getTestColorSamples",
            "()[Lcom/brevant/varq/constants/CIETestColorSample;");
    }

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

    private static CIEDaylightSPDFactors daylight() {
        CIEDaylightSPDFactors f = new CIEDaylightSPDFactors();
        f.setFactors(WAVELENGTHS, CieTables.column(CieTables.DAYLIGHT, 0), CieTables.column(CieTables.DAYLIGHT, 1),
            CieTables.column(CieTables.DAYLIGHT, 2));
        return f;
    }
}
