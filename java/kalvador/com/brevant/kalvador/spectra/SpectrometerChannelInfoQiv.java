package com.brevant.kalvador.spectra;

import com.brevant.kalvador.spectrometer.Coefficients;

/** Stand-in of a channel of a modular Qiv spectrometer: a channel that may name its module. */
public class SpectrometerChannelInfoQiv extends SpectrometerChannelInfo {
    private final String moduleName;

    public SpectrometerChannelInfoQiv(SpectrometerChannelInfo channel) {
        super(channel);
        moduleName = channel instanceof SpectrometerChannelInfoQiv ? ((SpectrometerChannelInfoQiv) channel).moduleName : null;
    }

    public SpectrometerChannelInfoQiv(SpectrometerInfo spectrometer) {
        super(spectrometer);
        moduleName = null;
    }

    public SpectrometerChannelInfoQiv(SpectrometerInfo spectrometer, double[] channelWavelengths, int channelNumber,
            boolean stabilityScanEnabled, Coefficients coefficients, double laserWavelength, boolean interlock,
            int numberOfPixels, int numberOfDarkPixels) {
        this(spectrometer, channelWavelengths, channelNumber, stabilityScanEnabled, coefficients, laserWavelength,
            interlock, numberOfPixels, numberOfDarkPixels, null);
    }

    public SpectrometerChannelInfoQiv(SpectrometerInfo spectrometer, double[] channelWavelengths, int channelNumber,
            boolean stabilityScanEnabled, Coefficients coefficients, double laserWavelength, boolean interlock,
            int numberOfPixels, int numberOfDarkPixels, String moduleName) {
        super(spectrometer, channelWavelengths, channelNumber, stabilityScanEnabled, coefficients, laserWavelength,
            interlock, numberOfPixels, numberOfDarkPixels);
        this.moduleName = moduleName;
    }

    @Override
    public String toString() {
        return "Qiv channel " + getChannelNumber() + (moduleName == null ? "" : " of module " + moduleName);
    }
}
