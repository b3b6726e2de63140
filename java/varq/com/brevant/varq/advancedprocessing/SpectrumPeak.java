package com.brevant.varq.advancedprocessing;

import com.brevant.varq.numericalmethods.IntegrationMethod;

/**
 * Stand-in: one peak of a spectrum, measured from the data around it and from its baseline (the
 * low cutoff of a peak made by hand, the baseline of getAllPeaks): widths where the curve crosses
 * half and a quarter of the peak's height above the baseline (interpolated linearly), the centroid
 * over the points above half height, and the trapezoid integral above the baseline over the whole
 * peak, which reaches on each side to where the curve meets the baseline or turns up again.
 */
public class SpectrumPeak {
    private final int index;
    private final double[] x;
    private final double[] y;
    private final double base;

    public SpectrumPeak(int newPeakIndex, double[] xValues, double[] yValues) {
        this(newPeakIndex, xValues, yValues, 0.0, null);
    }

    public SpectrumPeak(int peakIndex, double[] xValues, double[] yValues, double lowCutoff, IntegrationMethod method) {
        if (peakIndex < 0 || peakIndex >= yValues.length || xValues.length != yValues.length)
            throw new IllegalArgumentException("no peak at " + peakIndex);
        index = peakIndex;
        x = xValues.clone();
        y = yValues.clone();
        base = lowCutoff;
    }

    public static SpectrumPeak[] getAllPeaks(double[] xValues, double[] yValues, int minIndicesBetweenPeaks, double baseline) {
        int[] peaks = AdvancedPeakFinding.getPeakIndices(yValues, minIndicesBetweenPeaks, baseline);
        SpectrumPeak[] out = new SpectrumPeak[peaks.length];
        for (int i = 0; i < peaks.length; i++) out[i] = new SpectrumPeak(peaks[i], xValues, yValues, baseline, null);
        return out;
    }

    private double level(double fraction) {
        return base + fraction * (y[index] - base);
    }

    /** Fractional pixel positions left and right of the peak where the curve crosses `level`. */
    private double[] crossings(double level) {
        int l = index;
        while (l > 0 && y[l - 1] > level) l--;
        double left = l == 0 ? 0 : (l - 1) + (level - y[l - 1]) / (y[l] - y[l - 1]);
        int r = index;
        while (r < y.length - 1 && y[r + 1] > level) r++;
        double right = r == y.length - 1 ? r : r + (y[r] - level) / (y[r] - y[r + 1]);
        return new double[] {left, right};
    }

    private double xAt(double pixel) {
        int i = Math.min((int) Math.floor(pixel), x.length - 2);
        if (i < 0) return x[0];
        return x[i] + (pixel - i) * (x[i + 1] - x[i]);
    }

    private double wavelengthWidth(double fraction) {
        double[] c = crossings(level(fraction));
        return xAt(c[1]) - xAt(c[0]);
    }

    private double pixelWidth(double fraction) {
        double[] c = crossings(level(fraction));
        return c[1] - c[0];
    }

    public double getWavelengthFullWidthAtHalfMaximum() { return wavelengthWidth(0.5); }
    public double getWavelengthFullWidthAtQuarterMaximum() { return wavelengthWidth(0.25); }
    public double getPixelFullWidthAtHalfMaximum() { return pixelWidth(0.5); }
    public double getPixelFullWidthAtQuarterMaximum() { return pixelWidth(0.25); }

    public double getCenterWavelength() {
        double[] c = crossings(level(0.5));
        return (xAt(c[0]) + xAt(c[1])) / 2;
    }

    public double getCentroid() {
        double sum = 0, weighted = 0;
        for (int i = first(); i <= last(); i++) {
            sum += y[i] - base;
            weighted += (y[i] - base) * x[i];
        }
        return weighted / sum;
    }

    public double getIntegral() {
        int from = foot(-1), to = foot(1);
        double area = 0;
        for (int i = from; i < to; i++) area += (x[i + 1] - x[i]) * ((y[i] - base) + (y[i + 1] - base)) / 2;
        return area + tail(from, -1) + tail(to, 1);
    }

    /**
     * The last point of the peak on one side (step -1: left, 1: right): from the top outwards the
     * curve does not rise and stays above the baseline up to it.
     */
    private int foot(int step) {
        int i = index;
        for (int next = i + step; next >= 0 && next < y.length && y[next] <= y[i] && y[next] > base; next += step)
            i = next;
        return i;
    }

    /**
     * The area beyond the foot at `i` down to where the curve crosses the baseline; none where the
     * data end or the curve turns up first.
     */
    private double tail(int i, int step) {
        int next = i + step;
        if (next < 0 || next >= y.length || y[i] <= base || y[next] > base) return 0;
        double reach = (y[i] - base) / (y[i] - y[next]);  // the part of the step to the next point
        return step * (x[next] - x[i]) * reach * (y[i] - base) / 2;
    }

    private int first() {
        int l = index;
        while (l > 0 && y[l - 1] > level(0.5)) l--;
        return l;
    }

    private int last() {
        int r = index;
        while (r < y.length - 1 && y[r + 1] > level(0.5)) r++;
        return r;
    }

    public int getPixelNumber() { return index; }
    public double getPeakXValue() { return x[index]; }
    public double getEnclosingWidth() { return x[last()] - x[first()]; }

    @Override
    public String toString() {
        return "peak at " + x[index];
    }
}
