package com.brevant.kalvador.spectra;

/** Stand-in of the read-only facts of a spectrometer. */
public class SpectrometerInfo {
    private final String firmwareVersion;
    private final int numberOfChannels;
    private final String serialNumber;
    private final double maximumIntensity;
    private final int minimumIntegrationTime;
    private final int maximumIntegrationTime;
    private final int integrationTimeStep;
    private final int integrationTimeBase;

    public SpectrometerInfo(String firmwareVersion, int numberOfChannels, String serialNumber,
            double maximumIntensity, int minimumIntegrationTime, int maximumIntegrationTime,
            int integrationTimeStep, int integrationTimeBase) {
        this.firmwareVersion = firmwareVersion;
        this.numberOfChannels = numberOfChannels;
        this.serialNumber = serialNumber;
        this.maximumIntensity = maximumIntensity;
        this.minimumIntegrationTime = minimumIntegrationTime;
        this.maximumIntegrationTime = maximumIntegrationTime;
        this.integrationTimeStep = integrationTimeStep;
        this.integrationTimeBase = integrationTimeBase;
    }

    /** The facts of `spectrometer` (none for null). */
    protected SpectrometerInfo(SpectrometerInfo spectrometer) {
        this(spectrometer == null ? null : spectrometer.firmwareVersion,
            spectrometer == null ? 0 : spectrometer.numberOfChannels,
            spectrometer == null ? null : spectrometer.serialNumber,
            spectrometer == null ? 0 : spectrometer.maximumIntensity,
            spectrometer == null ? 0 : spectrometer.minimumIntegrationTime,
            spectrometer == null ? 0 : spectrometer.maximumIntegrationTime,
            spectrometer == null ? 0 : spectrometer.integrationTimeStep,
            spectrometer == null ? 0 : spectrometer.integrationTimeBase);
    }

    public String getSpectrometerFirmwareVersion() { return firmwareVersion; }
    public int getSpectrometerNumberOfChannels() { return numberOfChannels; }
    public String getSpectrometerSerialNumber() { return serialNumber; }
    public double getSpectrometerMaximumIntensity() { return maximumIntensity; }
    public int getSpectrometerMinimumIntegrationTime() { return minimumIntegrationTime; }
    public int getSpectrometerMaximumIntegrationTime() { return maximumIntegrationTime; }
    public int getSpectrometerIntegrationTimeStep() { return integrationTimeStep; }
    public int getSpectrometerIntegrationTimeBase() { return integrationTimeBase; }
}
