package com.brevant.varq.constants;

import java.util.List;

/**
 * Stand-in: the catalogue. Its observers, illuminants and samples are made once, so every look-up
 * hands out the same Java objects. The data are smooth approximations (analytic colour-matching
 * functions, Planck spectra, synthetic reflectances), enough for colour computations to behave.
 */
public class CIEConstants {
    private static final double[] WAVELENGTHS = range(380, 780, 5);
    private static final List<CIEObserver> OBSERVERS = List.of(
        observer("CIE 1931 2 degree", 1.0), observer("CIE 1964 10 degree", 1.02));
    private static final List<CIEIlluminant> ILLUMINANTS = List.of(
        blackbody("A", 2856), blackbody("D65", 6504), equalEnergy());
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

    private static double[] range(double from, double to, double step) {
        double[] out = new double[(int) Math.round((to - from) / step) + 1];
        for (int i = 0; i < out.length; i++) out[i] = from + i * step;
        return out;
    }

    /** A Gaussian with different widths left and right of its centre. */
    private static double lobe(double wl, double centre, double left, double right) {
        double t = (wl - centre) / (wl < centre ? left : right);
        return Math.exp(-0.5 * t * t);
    }

    private static CIEObserver observer(String name, double widen) {
        int n = WAVELENGTHS.length;
        double[] x = new double[n], y = new double[n], z = new double[n];
        for (int i = 0; i < n; i++) {
            double w = WAVELENGTHS[i];
            x[i] = 1.056 * lobe(w, 599.8, 37.9 * widen, 31.0 * widen) + 0.362 * lobe(w, 442.0, 16.0 * widen, 26.7 * widen)
                 - 0.065 * lobe(w, 501.1, 20.4 * widen, 26.2 * widen);
            y[i] = 0.821 * lobe(w, 568.8, 46.9 * widen, 40.5 * widen) + 0.286 * lobe(w, 530.9, 16.3 * widen, 31.1 * widen);
            z[i] = 1.217 * lobe(w, 437.0, 11.8 * widen, 36.0 * widen) + 0.681 * lobe(w, 459.0, 26.0 * widen, 13.8 * widen);
        }
        CIEObserver o = new CIEObserver(WAVELENGTHS, x, y, z, name, name + " standard observer", "CIE 15");
        o.fromBVX = true;
        return o;
    }

    private static CIEIlluminant blackbody(String name, double kelvin) {
        double[] v = new double[WAVELENGTHS.length];
        for (int i = 0; i < v.length; i++) v[i] = 100 * planck(WAVELENGTHS[i], kelvin) / planck(560, kelvin);
        CIEIlluminant il = new CIEIlluminant(WAVELENGTHS, v, name, "Illuminant " + name + " (" + kelvin + " K)", "CIE 15");
        il.fromBVX = true;
        return il;
    }

    private static double planck(double nm, double kelvin) {
        double m = nm * 1e-9;
        return 1 / (Math.pow(m, 5) * (Math.exp(0.014387768775 / (m * kelvin)) - 1));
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
        int n = WAVELENGTHS.length;
        double[] s0 = new double[n], s1 = new double[n], s2 = new double[n];
        for (int i = 0; i < n; i++) {
            double w = WAVELENGTHS[i];
            s0[i] = 60 + 40 * lobe(w, 480, 80, 200);
            s1[i] = 30 * (480 - w) / 400;
            s2[i] = 10 * lobe(w, 450, 30, 30) - 5;
        }
        CIEDaylightSPDFactors f = new CIEDaylightSPDFactors();
        f.setFactors(WAVELENGTHS, s0, s1, s2);
        return f;
    }
}
