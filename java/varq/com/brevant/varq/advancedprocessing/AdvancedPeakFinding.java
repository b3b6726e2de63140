package com.brevant.varq.advancedprocessing;

import java.util.ArrayList;
import java.util.List;

/**
 * Stand-in: peaks are local maxima above the baseline: a run of equal values (one value or a
 * plateau, whose middle is the peak) with a lower value on each side it has, so a flat spectrum
 * has none. Of two peaks closer than the least distance, the higher one stays. Index answers are
 * -1 and wavelength answers -1.0 where no peak fits.
 */
public class AdvancedPeakFinding {
    private AdvancedPeakFinding() {}

    public static int[] getPeakIndices(double[] spectrum, int minIndicesBetweenPeaks, double baseline) {
        List<Integer> peaks = new ArrayList<>();
        int n = spectrum.length;
        for (int from = 0, to; from < n; from = to + 1) {
            to = from;
            while (to + 1 < n && spectrum[to + 1] == spectrum[from]) to++;
            double v = spectrum[from];
            boolean lowerBefore = from > 0 && spectrum[from - 1] < v;
            boolean lowerAfter = to < n - 1 && spectrum[to + 1] < v;
            boolean peak = (lowerBefore || from == 0) && (lowerAfter || to == n - 1) && (lowerBefore || lowerAfter);
            if (!peak || v <= baseline) continue;
            int i = (from + to) / 2;
            int last = peaks.isEmpty() ? -1 : peaks.get(peaks.size() - 1);
            if (last >= 0 && i - last < minIndicesBetweenPeaks) {
                if (spectrum[i] > spectrum[last]) peaks.set(peaks.size() - 1, i);
            } else {
                peaks.add(i);
            }
        }
        return peaks.stream().mapToInt(Integer::intValue).toArray();
    }

    public static int getPeakIndexClosestToWavelength(double[] wavelengths, double[] spectrum, double targetWavelength,
                                                      int minIndicesBetweenPeaks, double baseline) {
        int best = -1;
        for (int p : getPeakIndices(spectrum, minIndicesBetweenPeaks, baseline))
            if (best < 0 || Math.abs(wavelengths[p] - targetWavelength) < Math.abs(wavelengths[best] - targetWavelength))
                best = p;
        return best;
    }

    public static int getPeakIndexClosestToIndex(double[] spectrum, int targetIndex, int minIndicesBetweenPeaks,
                                                 double baseline) {
        int best = -1;
        for (int p : getPeakIndices(spectrum, minIndicesBetweenPeaks, baseline))
            if (best < 0 || Math.abs(p - targetIndex) < Math.abs(best - targetIndex)) best = p;
        return best;
    }

    public static double[] getPeakWavelengths(double[] wavelengths, double[] spectrum, int minIndicesBetweenPeaks,
                                              double baseline) {
        int[] peaks = getPeakIndices(spectrum, minIndicesBetweenPeaks, baseline);
        double[] out = new double[peaks.length];
        for (int i = 0; i < peaks.length; i++) out[i] = wavelengths[peaks[i]];
        return out;
    }

    public static double getPeakWavelengthClosestToWavelength(double[] wavelengths, double[] spectrum,
                                                              double targetWavelength, int minIndicesBetweenPeaks,
                                                              double baseline) {
        int p = getPeakIndexClosestToWavelength(wavelengths, spectrum, targetWavelength, minIndicesBetweenPeaks, baseline);
        return p < 0 ? -1.0 : wavelengths[p];
    }

    public static int getNextPeakIndex(double[] spectrum, int startingIndex, int minIndicesBetweenPeaks, double baseline) {
        for (int p : getPeakIndices(spectrum, minIndicesBetweenPeaks, baseline))
            if (p > startingIndex) return p;
        return -1;
    }

    public static int getPreviousPeakIndex(double[] spectrum, int startingIndex, int minIndicesBetweenPeaks,
                                           double baseline) {
        int found = -1;
        for (int p : getPeakIndices(spectrum, minIndicesBetweenPeaks, baseline))
            if (p < startingIndex) found = p;
        return found;
    }

    public static double getNextPeakWavelength(double[] wavelengths, double[] spectrum, double startingWavelength,
                                               int minIndicesBetweenPeaks, double baseline) {
        for (double w : getPeakWavelengths(wavelengths, spectrum, minIndicesBetweenPeaks, baseline))
            if (w > startingWavelength) return w;
        return -1.0;
    }

    public static double getPreviousPeakWavelength(double[] wavelengths, double[] spectrum, double startingWavelength,
                                                   int minIndicesBetweenPeaks, double baseline) {
        double found = -1.0;
        for (double w : getPeakWavelengths(wavelengths, spectrum, minIndicesBetweenPeaks, baseline))
            if (w < startingWavelength) found = w;
        return found;
    }
}
