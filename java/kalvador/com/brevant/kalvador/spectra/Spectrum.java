package com.brevant.kalvador.spectra;

import java.util.Arrays;

/**
 * Stand-in of a spectrum: pixel values (the light pixels), the optically dark pixels' values and a
 * saturation flag. Arrays are copied in and out, so no caller shares the spectrum's own arrays.
 */
public class Spectrum {
    private double[] pixels;
    private double[] darkPixels;
    private boolean saturated;

    /** A spectrum of zeros of the given sizes (a negative size counts as zero). */
    public Spectrum(int numberOfPixels, int numberOfDarkPixels) {
        pixels = new double[Math.max(0, numberOfPixels)];
        darkPixels = new double[Math.max(0, numberOfDarkPixels)];
    }

    /** A spectrum of the given values; a null array counts as empty. */
    public Spectrum(double[] pixelValues, double[] darkPixelValues) {
        pixels = copy(pixelValues);
        darkPixels = copy(darkPixelValues);
    }

    public synchronized double[] getSpectrum() { return pixels.clone(); }
    public synchronized void setSpectrum(double[] values) { pixels = copy(values); }

    public synchronized boolean isOfSize(int numberOfPixels, int numberOfDarkPixels) {
        return pixels.length == numberOfPixels && darkPixels.length == numberOfDarkPixels;
    }

    public synchronized int getNumberOfDarkPixels() { return darkPixels.length; }
    public synchronized double[] getDarkPixels() { return darkPixels.clone(); }

    /** False for a null spectrum. */
    public synchronized boolean isSameSizeAs(Spectrum other) {
        return other != null && other.isOfSize(pixels.length, darkPixels.length);
    }

    public synchronized boolean isSaturated() { return saturated; }
    public synchronized void setSaturated(boolean saturated) { this.saturated = saturated; }

    private static double[] copy(double[] values) {
        return values == null ? new double[0] : values.clone();
    }

    @Override
    public synchronized String toString() {
        return "Spectrum" + Arrays.toString(pixels) + (saturated ? " saturated" : "");
    }
}
