package com.brevant.kalvador.spectra;

import com.brevant.highrestiming.HighResTimeStamp;
import com.brevant.spectralprocessing.SpectrumCertificate;
import java.util.Vector;

/**
 * Stand-in of a spectrum that carries its channel, its acquisition settings and time, and the
 * certificates added to it (a certificate may be added more than once).
 */
public class KalvSpectrum extends SpectrometerChannelInfo {
    /** The acquisition settings; arrays are replaced, never changed in place, so a shallow copy is a copy. */
    private static final class Acquisition implements Cloneable {
        double[] pixelValues = new double[0];
        boolean saturated;
        int integrationTime;
        HighResTimeStamp acquisitionTime;
        int boxcarWidth;
        int scansToAverage;
        boolean correctForElectricalDark;
        boolean correctForNonLinearity;
        boolean correctForStrayLight;
        boolean rotationEnabled;
        int strobeDelay;
        boolean strobeEnabled;
        String userName;

        @Override
        protected Acquisition clone() {
            try {
                return (Acquisition) super.clone();
            } catch (CloneNotSupportedException e) {
                throw new AssertionError(e);
            }
        }
    }

    private Acquisition a = new Acquisition();
    private final Vector<SpectrumCertificate> certificates = new Vector<>();

    public KalvSpectrum(SpectrometerChannelInfo channel) {
        super(channel);
        if (channel instanceof KalvSpectrum) {
            KalvSpectrum other = (KalvSpectrum) channel;
            synchronized (other) {
                a = other.a.clone();
            }
        }
    }

    public KalvSpectrum(SpectrometerChannelInfo channel, double[] pixelValues, boolean saturated, int integrationTime,
            HighResTimeStamp acquisitionTime, int boxcarWidth, int scansToAverage, boolean correctForElectricalDark,
            boolean correctForNonLinearity, boolean correctForStrayLight, boolean rotationEnabled, int strobeDelay,
            boolean strobeEnabled, String userName) {
        super(channel);
        setPixelValues(pixelValues);
        a.saturated = saturated;
        a.integrationTime = integrationTime;
        a.acquisitionTime = acquisitionTime;
        a.boxcarWidth = boxcarWidth;
        a.scansToAverage = scansToAverage;
        a.correctForElectricalDark = correctForElectricalDark;
        a.correctForNonLinearity = correctForNonLinearity;
        a.correctForStrayLight = correctForStrayLight;
        a.rotationEnabled = rotationEnabled;
        a.strobeDelay = strobeDelay;
        a.strobeEnabled = strobeEnabled;
        a.userName = userName;
    }

    /** A new spectrum like this one, holding each of its certificates once. */
    public synchronized KalvSpectrum getCopyWithUniqueCertificates() {
        KalvSpectrum copy = new KalvSpectrum(this);
        for (SpectrumCertificate c : certificates) {
            if (!copy.certificates.contains(c)) copy.certificates.add(c);
        }
        return copy;
    }

    public synchronized boolean isSaturated() { return a.saturated; }
    public synchronized void setSaturated(boolean on) { a.saturated = on; }
    public synchronized int getIntegrationTime() { return a.integrationTime; }
    public synchronized void setIntegrationTime(int t) { a.integrationTime = t; }
    public synchronized boolean isStrobeEnabled() { return a.strobeEnabled; }
    public synchronized void setStrobeEnabled(boolean on) { a.strobeEnabled = on; }
    public synchronized int getStrobeDelay() { return a.strobeDelay; }
    public synchronized void setStrobeDelay(int d) { a.strobeDelay = d; }
    public synchronized double[] getPixelValues() { return a.pixelValues.clone(); }
    public synchronized void setPixelValues(double[] v) { a.pixelValues = v == null ? new double[0] : v.clone(); }
    public synchronized HighResTimeStamp getAcquisitionTime() { return a.acquisitionTime; }
    public synchronized void setAcquisitionTime(HighResTimeStamp t) { a.acquisitionTime = t; }
    public synchronized int getBoxcarWidth() { return a.boxcarWidth; }
    public synchronized void setBoxcarWidth(int w) { a.boxcarWidth = w; }
    public synchronized int getScansToAverage() { return a.scansToAverage; }
    public synchronized void setScanToAverage(int n) { a.scansToAverage = n; }
    public synchronized boolean isCorrectForElectricalDark() { return a.correctForElectricalDark; }
    public synchronized void setCorrectForElectricalDark(boolean on) { a.correctForElectricalDark = on; }
    public synchronized boolean isCorrectForNonLinearity() { return a.correctForNonLinearity; }
    public synchronized void setCorrectForNonLinearity(boolean on) { a.correctForNonLinearity = on; }
    public synchronized boolean isCorrectForStrayLight() { return a.correctForStrayLight; }
    public synchronized void setCorrectForStrayLight(boolean on) { a.correctForStrayLight = on; }
    public synchronized boolean isRotationEnabled() { return a.rotationEnabled; }
    public synchronized void setRotationEnabled(boolean on) { a.rotationEnabled = on; }
    public synchronized String getUserName() { return a.userName; }
    public synchronized void setUserName(String name) { a.userName = name; }
    /** The spectrum's own list, in the order the certificates were added. */
    public Vector getCertificates() { return certificates; }
    public void addCertificate(SpectrumCertificate certificate) { certificates.add(certificate); }

    @Override
    public synchronized String toString() {
        return "KalvSpectrum[channel " + getChannelNumber() + ", " + a.pixelValues.length + " pixels, "
            + a.integrationTime + " us, " + certificates.size() + " certificate(s)]";
    }
}
