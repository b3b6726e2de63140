package com.brevant.kalvador.spectrometer.simulation;

import com.brevant.kalvador.interfaces.GUIProvider;
import com.brevant.kalvador.spectra.Spectrum;
import com.brevant.kalvador.spectrometer.Coefficients;
import com.brevant.kalvador.spectrometer.USBSpectrometer;
import java.util.Arrays;
import standin.Standin;
import standin.sim.Calibration;
import standin.sim.Channel;
import standin.sim.Device;

/**
 * Stand-in of the driver's simulated spectrometer: the first channel of one of the facade's
 * simulated devices (standin.sim), chosen by the constructor's index among the devices that the
 * facade opened last, so what is set through either shows in the other. Spectra, integration time,
 * strobe, wavelengths, wavelength calibrations, identity and information slots come from that
 * device; every call is also recorded, as the generated stand-ins record theirs.
 */
public class Simulation extends USBSpectrometer {
    private final Device device;
    private final Channel channel;
    private int spectrumType;

    public Simulation(int index) {
        Standin.record(this, "<init>", "(I)V", index);
        device = standin.sim.Simulation.currentDevice(index);
        channel = device.channel(0);
    }

    public void openSpectrometer(int index) {
        Standin.record(this, "openSpectrometer", "(I)V", index);
    }

    public GUIProvider[] getGUIFeatures() {
        return (GUIProvider[]) Standin.answer(this, GUIProvider[].class, "getGUIFeatures",
            "()[Lcom/brevant/kalvador/interfaces/GUIProvider;");
    }

    /** Acquires into the given spectrum (a new one when none is given) and returns it. */
    public Spectrum getSpectrum(Spectrum spectrum) {
        Standin.record(this, "getSpectrum", "(Lcom/brevant/kalvador/spectra/Spectrum;)Lcom/brevant/kalvador/spectra/Spectrum;",
            spectrum);
        double[] counts = channel.acquire();
        Spectrum result = spectrum != null ? spectrum : new Spectrum(0, 0);
        result.setSpectrum(counts);
        result.setSaturated(channel.isSaturated());
        return result;
    }

    public void setNumberOfPixels(int pixels, int darkPixels) {
        Standin.record(this, "setNumberOfPixels", "(II)V", pixels, darkPixels);
    }

    public synchronized void setSpectrumType(int type) {
        Standin.record(this, "setSpectrumType", "(I)V", type);
        spectrumType = type;
    }

    /** The text with the spectrum type it was asked under. */
    public synchronized String getTest(String text) {
        Standin.record(this, "getTest", "(Ljava/lang/String;)Ljava/lang/String;", text);
        return "test " + spectrumType + ": " + text;
    }

    public String getSerialNumber() {
        Standin.record(this, "getSerialNumber", "()Ljava/lang/String;");
        return device.serialNumber;
    }

    public String getFirmwareVersion() {
        Standin.record(this, "getFirmwareVersion", "()Ljava/lang/String;");
        return device.firmwareVersion;
    }

    public void setStrobeEnable(boolean on) {
        Standin.record(this, "setStrobeEnable", "(Z)V", on);
        channel.setLamp(on);
    }

    /** The integration time in microseconds. */
    public void setIntegrationTime(int microseconds) {
        Standin.record(this, "setIntegrationTime", "(I)V", microseconds);
        channel.setIntegrationTime(microseconds);
    }

    public void closeSpectrometer() {
        Standin.record(this, "closeSpectrometer", "()V");
    }

    public String getInfo(int slot) {
        Standin.record(this, "getInfo", "(I)Ljava/lang/String;", slot);
        return device.eepromSlot(slot);
    }

    public Coefficients[] readWavelengthCalibrationCoefficientsFromSpectrometer() {
        Standin.record(this, "readWavelengthCalibrationCoefficientsFromSpectrometer",
            "()[Lcom/brevant/kalvador/spectrometer/Coefficients;");
        return new Coefficients[] {channel.eepromCalibration().toCoefficients()};
    }

    /** Stores the wavelength polynomial of the first set in the device's memory. */
    public void writeWavelengthCoefficientsToSpectrometer(Coefficients[] coefficients) {
        Standin.record(this, "writeWavelengthCoefficientsToSpectrometer",
            "([Lcom/brevant/kalvador/spectrometer/Coefficients;)V", (Object) coefficients);
        channel.writeEepromCalibration(Calibration.of(first(coefficients)), true, false, false);
    }

    public Coefficients[] getWavelengthCalibrationCoefficients() {
        Standin.record(this, "getWavelengthCalibrationCoefficients", "()[Lcom/brevant/kalvador/spectrometer/Coefficients;");
        return new Coefficients[] {channel.calibration().toCoefficients()};
    }

    /** Puts the wavelength polynomial of the first set into use: the pixels move with it. */
    public void setWavelengthCalibrationCoefficients(Coefficients[] coefficients) {
        Standin.record(this, "setWavelengthCalibrationCoefficients",
            "([Lcom/brevant/kalvador/spectrometer/Coefficients;)V", (Object) coefficients);
        channel.applyCalibration(Calibration.of(first(coefficients)), true, false, false);
    }

    public double[] getWavelengths(int channelIndex) {
        Standin.record(this, "getWavelengths", "(I)[D", channelIndex);
        return device.channel(channelIndex).wavelengths();
    }

    public void setWavelengths(double[] wavelengths, int channelIndex) {
        Standin.record(this, "setWavelengths", "([DI)V", wavelengths, channelIndex);
        device.channel(channelIndex).setWavelengths(wavelengths);
    }

    private static Coefficients first(Coefficients[] coefficients) {
        if (coefficients == null || coefficients.length == 0)
            throw new IllegalArgumentException("no coefficients given: " + Arrays.toString(coefficients));
        return coefficients[0];
    }
}
