package com.brevant.kalvador.spectra;

import com.brevant.kalvador.interfaces.ExposureImageable;
import java.util.EventObject;

/** Stand-in of one exposure of an imaging spectrometer, the event's source (never null). */
public class SpectrometerExposure extends EventObject {
    private byte shutterState;
    private byte exposureType;
    private short exposuresToAverage = 1;
    private int[][] imageData = new int[0][0];
    private int bitsPerPixel = 16;
    private int exposureTime;

    public SpectrometerExposure(ExposureImageable source) {
        super(source);
    }

    public synchronized byte getShutterState() { return shutterState; }
    public synchronized void setShutterState(byte s) { shutterState = s; }
    public synchronized byte getExposureType() { return exposureType; }
    public synchronized void setExposureType(byte t) { exposureType = t; }
    public synchronized short getExposuresToAverage() { return exposuresToAverage; }
    public synchronized void setExposuresToAverage(short n) { exposuresToAverage = n; }
    public synchronized int[][] getImageData() { return imageData; }
    public synchronized void setImageData(int[][] data) { imageData = data; }
    public synchronized String getStrExposureType() {
        switch (exposureType) {
            case 0: return "Light";
            case 1: return "Dark";
            case 2: return "Bias";
            default: return "Type " + exposureType;
        }
    }
    public synchronized int getBitsPerPixel() { return bitsPerPixel; }
    public synchronized void setBitsPerPixel(int bits) { bitsPerPixel = bits; }
    public synchronized int getExposureTime() { return exposureTime; }
    public synchronized void setExposureTime(int t) { exposureTime = t; }
}
