package com.brevant.kalvador.spectra;

/** Stand-in of reconstructed intensities with the algorithm and kind that made them. */
public class SpectrometerReconstruction {
    private byte algorithm;
    private byte reconstructionType;
    private boolean saturated;
    private float[] intensities = new float[0];

    public SpectrometerReconstruction() {}

    public synchronized byte getAlgorithm() { return algorithm; }
    public synchronized void setAlgorithm(byte a) { algorithm = a; }
    public synchronized byte getReconstructionType() { return reconstructionType; }
    public synchronized void setReconstructionType(byte t) { reconstructionType = t; }
    public synchronized boolean isSaturated() { return saturated; }
    public synchronized void setSaturated(boolean on) { saturated = on; }
    public synchronized float[] getIntensities() { return intensities.clone(); }
    public synchronized void setIntensities(float[] v) { intensities = v == null ? new float[0] : v.clone(); }
}
