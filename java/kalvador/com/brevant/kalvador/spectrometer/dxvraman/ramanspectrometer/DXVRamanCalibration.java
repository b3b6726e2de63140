package com.brevant.kalvador.spectrometer.dxvraman.ramanspectrometer;

import java.util.Arrays;

/**
 * Stand-in of the Raman module's calibration record: plain values that read back what was set.
 * Arrays are copied in and out; a null array is refused, so that a setter given one keeps the
 * values it had. The mask orientation follows the mask's flip value.
 */
public class DXVRamanCalibration {
    private int maskRatio;
    private int maskFlipped;
    private boolean spectraFlipped;
    private int[] maskIndices = new int[0];
    private int[] maskXAlignmentAdjustments = new int[0];
    private int[] maskYAlignmentAdjustments = new int[0];
    private int sourcePeaks;
    private int[] shifts = new int[0];
    private int polynomialOrder;
    private float[] observedPixels = new float[0];
    private float[] actualWavelengths = new float[0];
    private int deadPixelColumnsLeft;
    private int deadPixelColumnsRight;
    private String name = "";
    private String mask = "";
    private String spectralSource = "";
    private String serialNumber = "";

    public DXVRamanCalibration() {}

    public synchronized int getMaskRatio() { return maskRatio; }
    public synchronized void setMaskRatio(int ratio) { maskRatio = ratio; }
    public synchronized int getMaskFlipped() { return maskFlipped; }
    public synchronized void setMaskFlipped(int flipped) { maskFlipped = flipped; }
    public synchronized String getMaskOrientation() { return maskFlipped == 0 ? "normal" : "flipped"; }
    public synchronized boolean isSpectraFlipped() { return spectraFlipped; }
    public synchronized void setSpectraFlipped(boolean flipped) { spectraFlipped = flipped; }

    public synchronized int[] getMaskIndices() { return maskIndices.clone(); }
    public synchronized void setMaskIndices(int[] indices) { maskIndices = copy(indices); }
    public synchronized int getMaskXAlignmentAdjustments(int index) { return maskXAlignmentAdjustments[index]; }
    public synchronized int[] getMaskXAlignmentAdjustments() { return maskXAlignmentAdjustments.clone(); }
    public synchronized void setMaskXAlignmentAdjustments(int[] adjustments) { maskXAlignmentAdjustments = copy(adjustments); }
    public synchronized int[] getMaskYAlignmentAdjustments() { return maskYAlignmentAdjustments.clone(); }
    public synchronized void setMaskYAlignmentAdjustments(int[] adjustments) { maskYAlignmentAdjustments = copy(adjustments); }

    public synchronized int getSourcePeaks() { return sourcePeaks; }
    public synchronized void setSourcePeaks(int peaks) { sourcePeaks = peaks; }
    public synchronized int getShifts(int index) { return shifts[index]; }
    public synchronized int[] getShifts() { return shifts.clone(); }
    /** Sets one shift; the list grows to hold it. */
    public synchronized void setShifts(int index, int shift) {
        if (index >= shifts.length) shifts = Arrays.copyOf(shifts, index + 1);
        shifts[index] = shift;
    }
    public synchronized void setShifts(int[] values) { shifts = copy(values); }
    public synchronized int getPolynomialOrder() { return polynomialOrder; }
    public synchronized void setPolynomialOrder(int order) { polynomialOrder = order; }

    public synchronized float[] getObservedPixels() { return observedPixels.clone(); }
    public synchronized void setObservedPixels(float[] pixels) { observedPixels = pixels.clone(); }
    public synchronized float[] getActualWavelengths() { return actualWavelengths.clone(); }
    public synchronized void setActualWavelengths(float[] wavelengths) { actualWavelengths = wavelengths.clone(); }

    public synchronized int getNumberOfDeadPixelColumnsLeft() { return deadPixelColumnsLeft; }
    public synchronized void setNumberOfDeadPixelColumnsLeft(int columns) { deadPixelColumnsLeft = columns; }
    public synchronized int getNumberOfDeadPixelColumnsRight() { return deadPixelColumnsRight; }
    public synchronized void setNumberOfDeadPixelColumnsRight(int columns) { deadPixelColumnsRight = columns; }

    public synchronized String getName() { return name; }
    public synchronized void setName(String text) { name = text; }
    public synchronized String getMask() { return mask; }
    public synchronized void setMask(String text) { mask = text; }
    public synchronized String getSpectralSource() { return spectralSource; }
    public synchronized void setSpectralSource(String text) { spectralSource = text; }
    public synchronized String getSerialNumber() { return serialNumber; }
    public synchronized void setSerialNumber(String text) { serialNumber = text; }

    private static int[] copy(int[] values) {
        if (values == null) throw new IllegalArgumentException("no values given");
        return values.clone();
    }

    @Override
    public synchronized String toString() {
        return "DXVRamanCalibration " + name + " " + serialNumber + " shifts " + Arrays.toString(shifts);
    }
}
