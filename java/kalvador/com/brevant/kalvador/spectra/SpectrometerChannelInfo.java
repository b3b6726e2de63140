package com.brevant.kalvador.spectra;

import com.brevant.kalvador.spectrometer.Coefficients;

/** Stand-in of one channel of a spectrometer, with the spectrometer's facts. */
public class SpectrometerChannelInfo extends SpectrometerInfo {
    private double[] wavelengths = new double[0];
    private int channelNumber;
    private boolean stabilityScanEnabled;
    private boolean externalTriggerEnabled;
    private Coefficients coefficients;
    private double laserWavelength;
    private boolean interlock;
    private int numberOfPixels;
    private int numberOfDarkPixels;

    /** Channel 0 of `spectrometer`, without wavelengths or pixels yet. */
    public SpectrometerChannelInfo(SpectrometerInfo spectrometer) {
        super(spectrometer);
        if (spectrometer instanceof SpectrometerChannelInfo) copyChannel((SpectrometerChannelInfo) spectrometer);
    }

    public SpectrometerChannelInfo(SpectrometerInfo spectrometer, double[] channelWavelengths, int channelNumber,
            boolean stabilityScanEnabled, Coefficients coefficients, double laserWavelength, boolean interlock,
            int numberOfPixels, int numberOfDarkPixels) {
        super(spectrometer);
        this.wavelengths = channelWavelengths == null ? new double[0] : channelWavelengths.clone();
        this.channelNumber = channelNumber;
        this.stabilityScanEnabled = stabilityScanEnabled;
        this.coefficients = coefficients;
        this.laserWavelength = laserWavelength;
        this.interlock = interlock;
        this.numberOfPixels = numberOfPixels;
        this.numberOfDarkPixels = numberOfDarkPixels;
    }

    private void copyChannel(SpectrometerChannelInfo other) {
        wavelengths = other.getChannelWavelengths();
        channelNumber = other.getChannelNumber();
        stabilityScanEnabled = other.isChannelStabilityScanEnabled();
        externalTriggerEnabled = other.isChannelExternalTriggerEnabled();
        coefficients = other.getChannelCoefficients();
        laserWavelength = other.getLaserWavelength();
        interlock = other.isInterlock();
        numberOfPixels = other.getNumberOfPixels();
        numberOfDarkPixels = other.getNumberOfDarkPixels();
    }

    public synchronized double[] getChannelWavelengths() { return wavelengths.clone(); }
    public synchronized void setChannelWavelengths(double[] w) { wavelengths = w == null ? new double[0] : w.clone(); }
    public synchronized int getChannelNumber() { return channelNumber; }
    public synchronized void setChannelNumber(int n) { channelNumber = n; }
    public synchronized boolean isChannelStabilityScanEnabled() { return stabilityScanEnabled; }
    public synchronized void setChannelStabilityScanEnabled(boolean on) { stabilityScanEnabled = on; }
    public synchronized boolean isChannelExternalTriggerEnabled() { return externalTriggerEnabled; }
    public synchronized void setChannelExternalTriggerEnabled(boolean on) { externalTriggerEnabled = on; }
    public synchronized Coefficients getChannelCoefficients() { return coefficients; }
    public synchronized void setChannelCoefficients(Coefficients c) { coefficients = c; }
    public synchronized double getLaserWavelength() { return laserWavelength; }
    public synchronized void setLaserWavelength(double nm) { laserWavelength = nm; }
    public synchronized boolean isInterlock() { return interlock; }
    public synchronized void setInterlock(boolean on) { interlock = on; }
    public synchronized int getNumberOfPixels() { return numberOfPixels; }
    public synchronized int getNumberOfDarkPixels() { return numberOfDarkPixels; }
}
