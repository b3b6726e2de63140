package com.brevant.kalvador.spectrometer.dxvraman.spectra;

import standin.Standin;

/** Stand-in of a Raman reconstruction result: its values keep what was last set. */
public class RamanReconstruction {
    private byte algorithm, reconstructionType;
    private boolean saturated;
    private float[] intensities = new float[0];

    public RamanReconstruction() {}

    public byte getAlgorithm() { return algorithm; }
    public void setAlgorithm(byte v) { algorithm = v; }
    public byte getReconstructionType() { return reconstructionType; }
    public void setReconstructionType(byte v) { reconstructionType = v; }
    public boolean isSaturated() { return saturated; }
    public void setSaturated(boolean v) { saturated = v; }
    public float[] getIntensities() { return intensities.clone(); }
    public void setIntensities(float[] v) {
        Standin.record(this, "setIntensities", "([F)V", (Object) v);
        intensities = v.clone();
    }
}
