package com.brevant.kalvador.spectra;

import com.brevant.highrestiming.HighResTimeStamp;

/** Stand-in of a read-only spectrum with the settings of its acquisition, all fixed at construction. */
public class AnnotatedSpectrum {
    private final double[] pixelValues;
    private final double[] channelWavelengths;
    private final boolean saturated;
    private final int integrationTime;
    private final boolean strobeEnabled;
    private final HighResTimeStamp acquisitionTime;
    private final int boxcarWidth;
    private final int scansToAverage;
    private final boolean correctForElectricalDark;
    private final boolean correctForNonLinearity;
    private final boolean correctForStrayLight;
    private final boolean rotationEnabled;
    private final String spectrometerSerialNumber;
    private final int channelNumber;
    private final String userName;

    public AnnotatedSpectrum(double[] pixelValues, double[] channelWavelengths, boolean saturated,
            int integrationTime, boolean strobeEnabled, HighResTimeStamp acquisitionTime, int boxcarWidth,
            int scansToAverage, boolean correctForElectricalDark, boolean correctForNonLinearity,
            boolean correctForStrayLight, boolean rotationEnabled, String spectrometerSerialNumber,
            int channelNumber, String userName) {
        this.pixelValues = pixelValues == null ? null : pixelValues.clone();
        this.channelWavelengths = channelWavelengths == null ? null : channelWavelengths.clone();
        this.saturated = saturated;
        this.integrationTime = integrationTime;
        this.strobeEnabled = strobeEnabled;
        this.acquisitionTime = acquisitionTime;
        this.boxcarWidth = boxcarWidth;
        this.scansToAverage = scansToAverage;
        this.correctForElectricalDark = correctForElectricalDark;
        this.correctForNonLinearity = correctForNonLinearity;
        this.correctForStrayLight = correctForStrayLight;
        this.rotationEnabled = rotationEnabled;
        this.spectrometerSerialNumber = spectrometerSerialNumber;
        this.channelNumber = channelNumber;
        this.userName = userName;
    }

    public int getBoxcarWidth() { return boxcarWidth; }
    public int getChannelNumber() { return channelNumber; }
    public double[] getChannelWavelengths() { return channelWavelengths == null ? null : channelWavelengths.clone(); }
    public boolean getCorrectForElectricalDark() { return correctForElectricalDark; }
    public boolean getCorrectForNonLinearity() { return correctForNonLinearity; }
    public boolean getCorrectForStrayLight() { return correctForStrayLight; }
    public boolean isSaturated() { return saturated; }
    public boolean isStrobeEnabled() { return strobeEnabled; }
    public double[] getPixelValues() { return pixelValues == null ? null : pixelValues.clone(); }
    public HighResTimeStamp getAcquisitionTime() { return acquisitionTime; }
    public int getIntegrationTime() { return integrationTime; }
    public int getScansToAverage() { return scansToAverage; }
    public String getSpectrometerSerialNumber() { return spectrometerSerialNumber; }
    public String getUserName() { return userName; }

    @Override
    public String toString() {
        return "AnnotatedSpectrum[" + spectrometerSerialNumber + " channel " + channelNumber
            + (rotationEnabled ? ", rotated" : "") + "]";
    }
}
