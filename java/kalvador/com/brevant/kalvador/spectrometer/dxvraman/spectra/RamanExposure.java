package com.brevant.kalvador.spectrometer.dxvraman.spectra;

import com.brevant.kalvador.spectrometer.dxvraman.ramanspectrometer.DXVRaman;
import java.util.EventObject;
import standin.Standin;

/**
 * Stand-in of a Raman exposure: an event whose source is the module; its values keep what was
 * last set. Like every event it needs a source: made over no module it throws.
 */
public class RamanExposure extends EventObject {
    private byte shutterState, exposureType;
    private short exposuresToAverage;
    private int[][] imageData = new int[0][0];
    private int bitsPerPixel, exposureTime;

    public RamanExposure(DXVRaman module) {
        super(module);
        Standin.record(this, "<init>", "(Lcom/brevant/kalvador/spectrometer/dxvraman/ramanspectrometer/DXVRaman;)V", module);
    }

    public byte getShutterState() { return shutterState; }
    public void setShutterState(byte v) { shutterState = v; }
    public byte getExposureType() { return exposureType; }
    public void setExposureType(byte v) { exposureType = v; }
    public short getExposuresToAverage() { return exposuresToAverage; }
    public void setExposuresToAverage(short v) { exposuresToAverage = v; }
    public int[][] getImageData() { return imageData; }
    public void setImageData(int[][] v) { imageData = v; }
    public String getStrExposureType() {
        switch (exposureType) {
            case 0: return "None";
            case 1: return "Light";
            case 2: return "Dark";
            case 3: return "Reference";
            default: return "Exposure type " + exposureType;
        }
    }
    public int getBitsPerPixel() { return bitsPerPixel; }
    public void setBitsPerPixel(int v) { bitsPerPixel = v; }
    public int getExposureTime() { return exposureTime; }
    public void setExposureTime(int v) { exposureTime = v; }

    @Override
    public String toString() {
        return "Raman exposure (" + getStrExposureType() + ", " + exposureTime + ")";
    }
}
