package com.brevant.kalvador.api.wrapper;

import com.brevant.highrestiming.HighResTimeStamp;
import com.brevant.kalvador.features.analogin.AnalogIn;
import com.brevant.kalvador.features.analogout.AnalogOut;
import com.brevant.kalvador.features.boardtemperature.BoardTemperature;
import com.brevant.kalvador.features.continuousstrobe.ContinuousStrobe;
import com.brevant.kalvador.features.currentout.CurrentOut;
import com.brevant.kalvador.features.detectortemperature.DetectorTemperature;
import com.brevant.kalvador.features.externaltriggerdelay.ExternalTriggerDelay;
import com.brevant.kalvador.features.gpio.GPIO;
import com.brevant.kalvador.features.highgainmode.HighGainMode;
import com.brevant.kalvador.features.i2cbus.I2CBus;
import com.brevant.kalvador.features.irradiancecalibrationfactor.IrradianceCalibrationFactor;
import com.brevant.kalvador.features.loxa.Loxa;
import com.brevant.kalvador.features.nonlinearitycorrection.NonlinearityCorrectionProvider;
import com.brevant.kalvador.features.rq730functions.RQ730_Functions;
import com.brevant.kalvador.features.saturationthreshold.SaturationThreshold;
import com.brevant.kalvador.features.singlestrobe.SingleStrobe;
import com.brevant.kalvador.features.spibus.SPIBus;
import com.brevant.kalvador.features.straylightcorrection.StrayLightCorrection;
import com.brevant.kalvador.features.thermoelectric.ThermoElectric;
import com.brevant.kalvador.features.uvvislightsource.UV_VIS_LightSource;
import com.brevant.kalvador.features.version.Version;
import com.brevant.kalvador.features.wavelengthcalibration.WavelengthCalibrationProvider;
import com.brevant.kalvador.spectrometer.Bench;
import com.brevant.kalvador.spectrometer.Coefficients;
import com.brevant.kalvador.spectrometer.Detector;
import com.brevant.kalvador.spectrometer.kmt.KMTBench;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.PrintWriter;
import java.io.StringWriter;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import standin.Standin;
import standin.sim.Calibration;
import standin.sim.Channel;
import standin.sim.Device;
import standin.sim.HighSpeedAcquisition;
import standin.sim.Simulation;

/**
 * Stand-in of the driver facade over simulated spectrometers (standin.sim). A failed operation
 * records its exception, readable through getLastException, and returns a default value; the
 * simulation can also make a method throw through to the caller. The setters whose arguments a
 * caller passes through unchanged are also recorded with standin.Standin, as they arrived.
 */
public class Wrapper {
    private static volatile String[] lastMainArguments = new String[0];
    private static final java.util.concurrent.atomic.AtomicInteger made = new java.util.concurrent.atomic.AtomicInteger();

    private final List<Device> devices = new ArrayList<>();
    private final WrapperExtensions extensions = new WrapperExtensions(this);
    private final HighSpeedAcquisition highSpeed = new HighSpeedAcquisition();
    private HighResTimeStamp highSpeedStart;  // guarded by highSpeed
    private volatile String lastException = "";
    private volatile String lastStackTrace = "";

    public Wrapper() {
        made.incrementAndGet();
    }

    /** How many facades were made in this VM (for tests). */
    public static int facadesMade() { return made.get(); }

    // ---- construction, opening, closing, identity ----

    public WrapperExtensions getWrapperExtensions() { return extensions; }

    public boolean exportToGramsSPC(int spectrometerIndex, String outputPathname, double[] pixels, String username) {
        return exportToGramsSPC(spectrometerIndex, 0, outputPathname, pixels, username);
    }

    public boolean exportToGramsSPC(int spectrometerIndex, int channelIndex, String outputPathname, double[] pixels,
                                    String username) {
        return attempt("exportToGramsSPC", false, () -> {
            Device d = device(spectrometerIndex);
            d.channel(channelIndex);
            try (FileOutputStream out = new FileOutputStream(outputPathname)) {
                StringBuilder text = new StringBuilder("SPC stand-in export\n");
                text.append("instrument: ").append(d.name).append(' ').append(d.serialNumber).append('\n');
                text.append("user: ").append(username).append('\n');
                text.append("points: ").append(pixels.length).append('\n');
                for (double v : pixels) text.append(v).append('\n');
                out.write(text.toString().getBytes(StandardCharsets.UTF_8));
            }
            return true;
        });
    }

    public String getApiVersion() { return "2.0.0-standin"; }
    public int getBuildNumber() { return 1; }
    public String getLastException() { return lastException; }
    public String getLastExceptionStackTrace() { return lastStackTrace; }

    public int openNetworkSpectrometer(String ipAddress) {
        return attempt("openNetworkSpectrometer", -1, () -> {
            if (ipAddress == null || !ipAddress.matches("\\d{1,3}(\\.\\d{1,3}){3}"))
                throw new IllegalArgumentException("not an IPv4 address: " + ipAddress);
            synchronized (devices) {
                devices.add(Simulation.networkDevice(ipAddress));
                return devices.size() - 1;
            }
        });
    }

    public void setNetworkCommunicationParameters(int spectrometerIndex, int socketTimeoutMilliseconds,
                                                  boolean checkForBytesAvailable, int spectrumReadThrottleMilliseconds,
                                                  int spectrumReadRetryLimit) {
        attempt("setNetworkCommunicationParameters", null, () -> device(spectrometerIndex));
    }

    public int openAllSpectrometers() {
        return attempt("openAllSpectrometers", -1, () -> {
            synchronized (devices) {
                devices.clear();
                devices.addAll(Simulation.attachedDevices());
                return devices.size();
            }
        });
    }

    public String getName(int i) { return attempt("getName", null, () -> device(i).name); }
    public String getFirmwareVersion(int i) { return attempt("getFirmwareVersion", null, () -> device(i).firmwareVersion); }
    public String getSerialNumber(int i) { return attempt("getSerialNumber", null, () -> device(i).serialNumber); }
    public int getMaximumIntegrationTime(int i) { return attempt("getMaximumIntegrationTime", 0, () -> { device(i); return Simulation.MAX_INTEGRATION_US; }); }
    public int getMinimumIntegrationTime(int i) { return attempt("getMinimumIntegrationTime", 0, () -> { device(i); return Simulation.MIN_INTEGRATION_US; }); }
    public int getMaximumIntensity(int i) { return attempt("getMaximumIntensity", 0, () -> channel(i, 0).maxIntensity()); }

    public int getNumberOfSpectrometersFound() {
        synchronized (devices) {
            return devices.size();
        }
    }

    public int getNumberOfPixels(int i) { return getNumberOfPixels(i, 0); }
    public int getNumberOfPixels(int i, int c) { return attempt("getNumberOfPixels", 0, () -> channel(i, c).pixels()); }
    public int getNumberOfDarkPixels(int i) { return getNumberOfDarkPixels(i, 0); }
    public int getNumberOfDarkPixels(int i, int c) { return attempt("getNumberOfDarkPixels", 0, () -> channel(i, c).darkPixels()); }
    public int getNumberOfEnabledChannels(int i) { return attempt("getNumberOfEnabledChannels", 0, () -> device(i).channels.length); }

    public static void main(String[] args) { lastMainArguments = args.clone(); }
    public static String[] lastMainArguments() { return lastMainArguments.clone(); }
    public static void mainOBSOLETE() { lastMainArguments = new String[] {"mainOBSOLETE"}; }

    public void closeAllSpectrometers() {
        synchronized (devices) {
            devices.clear();
        }
    }

    public void closeSpectrometer(int i) {
        attempt("closeSpectrometer", null, () -> {
            Device d = device(i);
            synchronized (devices) {
                devices.set(i, null);  // indices of the others stay as they were
            }
            return d;
        });
    }

    // ---- acquisition settings, spectra, wavelengths ----

    public void setIntegrationTime(int i, int usec) { forDevice("setIntegrationTime", i, ch -> ch.setIntegrationTime(usec)); }
    public void setIntegrationTime(int i, int c, int usec) { attempt("setIntegrationTime", null, () -> { channel(i, c).setIntegrationTime(usec); return null; }); }
    public int getIntegrationTime(int i) { return getIntegrationTime(i, 0); }
    public int getIntegrationTime(int i, int c) { return attempt("getIntegrationTime", 0, () -> channel(i, c).integrationTime()); }

    public void setScansToAverage(int i, int n) { forDevice("setScansToAverage", i, ch -> ch.setScansToAverage(n)); }
    public void setScansToAverage(int i, int c, int n) { attempt("setScansToAverage", null, () -> { channel(i, c).setScansToAverage(n); return null; }); }
    public int getScansToAverage(int i) { return getScansToAverage(i, 0); }
    public int getScansToAverage(int i, int c) { return attempt("getScansToAverage", 0, () -> channel(i, c).scansToAverage()); }

    public void setBoxcarWidth(int i, int w) { forDevice("setBoxcarWidth", i, ch -> ch.setBoxcarWidth(w)); }
    public void setBoxcarWidth(int i, int c, int w) { attempt("setBoxcarWidth", null, () -> { channel(i, c).setBoxcarWidth(w); return null; }); }
    public int getBoxcarWidth(int i) { return getBoxcarWidth(i, 0); }
    public int getBoxcarWidth(int i, int c) { return attempt("getBoxcarWidth", 0, () -> channel(i, c).boxcarWidth()); }

    public Bench getBench(int i) { return getBench(i, 0); }
    public Bench getBench(int i, int c) { return attempt("getBench", null, () -> { channel(i, c); return new Bench(); }); }
    public Detector getDetector(int i, int c) { return attempt("getDetector", null, () -> { channel(i, c); return new Detector(); }); }
    public boolean saveKMTConfiguration(int i) { return attempt("saveKMTConfiguration", false, () -> { device(i); return false; }); }
    public KMTBench getKMTBench(int i) { return attempt("getKMTBench", null, () -> { device(i); return null; }); }  // no KMT devices

    public double getWavelength(int i, int pixel) { return getWavelength(i, 0, pixel); }
    public double getWavelength(int i, int c, int pixel) {
        return attempt("getWavelength", 0.0, () -> {
            Channel ch = channel(i, c);
            if (pixel < 0 || pixel >= ch.pixels()) throw new IllegalArgumentException("no pixel " + pixel);
            return ch.wavelength(pixel);
        });
    }
    public double[] getWavelengths(int i) { return getWavelengths(i, 0); }
    public double[] getWavelengths(int i, int c) { return attempt("getWavelengths", null, () -> channel(i, c).wavelengths()); }
    public double getWavelengthIntercept(int i) { return getWavelengthIntercept(i, 0); }
    public double getWavelengthIntercept(int i, int c) { return attempt("getWavelengthIntercept", 0.0, () -> channel(i, c).coefficient(0)); }
    public double getWavelengthFirst(int i) { return getWavelengthFirst(i, 0); }
    public double getWavelengthFirst(int i, int c) { return attempt("getWavelengthFirst", 0.0, () -> channel(i, c).coefficient(1)); }
    public double getWavelengthSecond(int i) { return getWavelengthSecond(i, 0); }
    public double getWavelengthSecond(int i, int c) { return attempt("getWavelengthSecond", 0.0, () -> channel(i, c).coefficient(2)); }
    public double getWavelengthThird(int i) { return getWavelengthThird(i, 0); }
    public double getWavelengthThird(int i, int c) { return attempt("getWavelengthThird", 0.0, () -> channel(i, c).coefficient(3)); }

    public int setTimeout(int i, int timeoutMilliseconds) { return attempt("setTimeout", 0, () -> { device(i); return 0; }); }
    public boolean isTimeout(int i) { return isTimeout(i, 0); }
    public boolean isTimeout(int i, int c) { return attempt("isTimeout", false, () -> { channel(i, c); return false; }); }
    public boolean isSpectrumValid(int i) { return isSpectrumValid(i, 0); }
    public boolean isSpectrumValid(int i, int c) { return attempt("isSpectrumValid", false, () -> channel(i, c).isValid()); }

    public double[] getSpectrum(int i) { return getSpectrum(i, 0); }
    public double[] getSpectrum(int i, int c) {
        return attempt("getSpectrum", null, () -> Simulation.takeNull("getSpectrum") ? null : channel(i, c).acquire());
    }

    public void stopAveraging(int i) { stopAveraging(i, 0); }
    public void stopAveraging(int i, int c) {
        attempt("stopAveraging", null, () -> { channel(i, c).stopAveraging(); return null; });
    }
    public boolean isSaturated(int i) { return isSaturated(i, 0); }
    public boolean isSaturated(int i, int c) { return attempt("isSaturated", false, () -> channel(i, c).isSaturated()); }


    // ---- calibration, EEPROM, triggers, strobe, corrections ----
    // A member without channel index works on the spectrometer's first channel; a switch without
    // channel index is set on every channel.

    public Coefficients getCalibrationCoefficientsFromBuffer(int i) { return getCalibrationCoefficientsFromBuffer(i, 0); }
    public Coefficients getCalibrationCoefficientsFromBuffer(int i, int c) {
        return attempt("getCalibrationCoefficientsFromBuffer", null, () -> channel(i, c).calibration().toCoefficients());
    }
    public Coefficients getCalibrationCoefficientsFromEEProm(int i) { return getCalibrationCoefficientsFromEEProm(i, 0); }
    public Coefficients getCalibrationCoefficientsFromEEProm(int i, int c) {
        return attempt("getCalibrationCoefficientsFromEEProm", null, () ->
            Simulation.takeNull("getCalibrationCoefficientsFromEEProm") ? null : channel(i, c).eepromCalibration().toCoefficients());
    }

    public boolean setCalibrationCoefficientsIntoBuffer(int i, Coefficients k, boolean wl, boolean stray, boolean nl) {
        note("setCalibrationCoefficientsIntoBuffer", "(ILcom/brevant/kalvador/spectrometer/Coefficients;ZZZ)Z", i, k, wl, stray, nl);
        return intoBuffer(i, 0, k, wl, stray, nl);
    }
    public boolean setCalibrationCoefficientsIntoBuffer(int i, int c, Coefficients k, boolean wl, boolean stray, boolean nl) {
        note("setCalibrationCoefficientsIntoBuffer", "(IILcom/brevant/kalvador/spectrometer/Coefficients;ZZZ)Z", i, c, k, wl, stray, nl);
        return intoBuffer(i, c, k, wl, stray, nl);
    }
    public boolean setCalibrationCoefficientsIntoEEProm(int i, Coefficients k, boolean wl, boolean stray, boolean nl) {
        note("setCalibrationCoefficientsIntoEEProm", "(ILcom/brevant/kalvador/spectrometer/Coefficients;ZZZ)Z", i, k, wl, stray, nl);
        return intoEEProm(i, 0, k, wl, stray, nl);
    }
    public boolean setCalibrationCoefficientsIntoEEProm(int i, int c, Coefficients k, boolean wl, boolean stray, boolean nl) {
        note("setCalibrationCoefficientsIntoEEProm", "(IILcom/brevant/kalvador/spectrometer/Coefficients;ZZZ)Z", i, c, k, wl, stray, nl);
        return intoEEProm(i, c, k, wl, stray, nl);
    }

    private boolean intoBuffer(int i, int c, Coefficients k, boolean wl, boolean stray, boolean nl) {
        return attempt("setCalibrationCoefficientsIntoBuffer", false, () -> {
            channel(i, c).applyCalibration(Calibration.of(k), wl, stray, nl);
            return true;
        });
    }

    private boolean intoEEProm(int i, int c, Coefficients k, boolean wl, boolean stray, boolean nl) {
        return attempt("setCalibrationCoefficientsIntoEEProm", false, () -> {
            channel(i, c).writeEepromCalibration(Calibration.of(k), wl, stray, nl);
            return true;
        });
    }

    public String getEEPromInfo(int i, int slot) { return attempt("getEEPromInfo", null, () -> device(i).eepromSlot(slot)); }
    public boolean setEEPromInfo(int i, int slot, String text) {
        note("setEEPromInfo", "(IILjava/lang/String;)Z", i, slot, text);
        return attempt("setEEPromInfo", false, () -> { device(i).setEepromSlot(slot, text); return true; });
    }

    public boolean setDetectorSetPointCelsius(int i, double celsius) {
        note("setDetectorSetPointCelsius", "(ID)Z", i, celsius);
        return attempt("setDetectorSetPointCelsius", false, () -> { device(i).setDetectorSetPointCelsius(celsius); return true; });
    }

    public void setExternalTriggerMode(int i, int mode) {
        note("setExternalTriggerMode", "(II)V", i, mode);
        forDevice("setExternalTriggerMode", i, ch -> ch.setTriggerMode(mode));
    }
    public void setExternalTriggerMode(int i, int c, int mode) {
        note("setExternalTriggerMode", "(III)V", i, c, mode);
        attempt("setExternalTriggerMode", null, () -> { channel(i, c).setTriggerMode(mode); return null; });
    }
    public int getExternalTriggerMode(int i) { return getExternalTriggerMode(i, 0); }
    public int getExternalTriggerMode(int i, int c) { return attempt("getExternalTriggerMode", 0, () -> channel(i, c).triggerMode()); }

    public void setCorrectForElectricalDark(int i, int enable) {
        note("setCorrectForElectricalDark", "(II)V", i, enable);
        forDevice("setCorrectForElectricalDark", i, ch -> ch.setElectricalDarkCorrection(enable != 0));
    }
    public void setCorrectForElectricalDark(int i, int c, int enable) {
        note("setCorrectForElectricalDark", "(III)V", i, c, enable);
        attempt("setCorrectForElectricalDark", null, () -> { channel(i, c).setElectricalDarkCorrection(enable != 0); return null; });
    }
    public boolean getCorrectForElectricalDark(int i) { return getCorrectForElectricalDark(i, 0); }
    public boolean getCorrectForElectricalDark(int i, int c) {
        return attempt("getCorrectForElectricalDark", false, () -> channel(i, c).electricalDarkCorrection());
    }

    public boolean getCorrectForStrayLight(int i) { return getCorrectForStrayLight(i, 0); }
    public boolean getCorrectForStrayLight(int i, int c) { return attempt("getCorrectForStrayLight", false, () -> channel(i, c).strayLightCorrection()); }

    public boolean setCorrectForDetectorNonlinearity(int i, int enable) {
        note("setCorrectForDetectorNonlinearity", "(II)Z", i, enable);
        return attempt("setCorrectForDetectorNonlinearity", false, () -> {
            for (Channel ch : device(i).channels) ch.setNonlinearityCorrection(enable != 0);
            return true;
        });
    }
    public boolean setCorrectForDetectorNonlinearity(int i, int c, int enable) {
        note("setCorrectForDetectorNonlinearity", "(III)Z", i, c, enable);
        return attempt("setCorrectForDetectorNonlinearity", false, () -> {
            channel(i, c).setNonlinearityCorrection(enable != 0);
            return true;
        });
    }
    public boolean getCorrectForDetectorNonlinearity(int i) { return getCorrectForDetectorNonlinearity(i, 0); }
    public boolean getCorrectForDetectorNonlinearity(int i, int c) {
        return attempt("getCorrectForDetectorNonlinearity", false, () -> channel(i, c).nonlinearityCorrection());
    }

    public void setStrobeEnable(int i, int lampOn) {
        note("setStrobeEnable", "(II)V", i, lampOn);
        forDevice("setStrobeEnable", i, ch -> ch.setStrobe(lampOn));
    }
    public void setStrobeEnable(int i, int c, int lampOn) {
        note("setStrobeEnable", "(III)V", i, c, lampOn);
        attempt("setStrobeEnable", null, () -> { channel(i, c).setStrobe(lampOn); return null; });
    }
    public int getStrobeEnable(int i) { return getStrobeEnable(i, 0); }
    public int getStrobeEnable(int i, int c) { return attempt("getStrobeEnable", 0, () -> channel(i, c).strobe()); }

    public void setAutoToggleStrobeLampEnable(int i, boolean enable) {
        note("setAutoToggleStrobeLampEnable", "(IZ)V", i, enable);
        forDevice("setAutoToggleStrobeLampEnable", i, ch -> ch.setAutoToggleStrobe(enable));
    }
    public void setAutoToggleStrobeLampEnable(int i, int c, boolean enable) {
        note("setAutoToggleStrobeLampEnable", "(IIZ)V", i, c, enable);
        attempt("setAutoToggleStrobeLampEnable", null, () -> { channel(i, c).setAutoToggleStrobe(enable); return null; });
    }

    // ---- feature controllers: the same object for every call, null for a missing feature ----

    public GPIO getFeatureControllerGPIO(int i) { return controller("GPIO", GPIO.class, i); }
    public boolean isFeatureSupportedGPIO(int i) { return supports("GPIO", i); }
    public SaturationThreshold getFeatureControllerSaturationThreshold(int i) { return controller("SaturationThreshold", SaturationThreshold.class, i); }
    public boolean isFeatureSupportedSaturationThreshold(int i) { return supports("SaturationThreshold", i); }
    public SPIBus getFeatureControllerSPIBus(int i) { return controller("SPIBus", SPIBus.class, i); }
    public boolean isFeatureSupportedSPIBus(int i) { return supports("SPIBus", i); }
    public SingleStrobe getFeatureControllerSingleStrobe(int i) { return controller("SingleStrobe", SingleStrobe.class, i); }
    public boolean isFeatureSupportedSingleStrobe(int i) { return supports("SingleStrobe", i); }
    public ContinuousStrobe getFeatureControllerContinuousStrobe(int i) { return controller("ContinuousStrobe", ContinuousStrobe.class, i); }
    public boolean isFeatureSupportedContinuousStrobe(int i) { return supports("ContinuousStrobe", i); }
    public CurrentOut getFeatureControllerCurrentOut(int i) { return controller("CurrentOut", CurrentOut.class, i); }
    public boolean isFeatureSupportedCurrentOut(int i) { return supports("CurrentOut", i); }
    public BoardTemperature getFeatureControllerBoardTemperature(int i) { return controller("BoardTemperature", BoardTemperature.class, i); }
    public boolean isFeatureSupportedBoardTemperature(int i) { return supports("BoardTemperature", i); }
    public DetectorTemperature getFeatureControllerDetectorTemperature(int i) { return controller("DetectorTemperature", DetectorTemperature.class, i); }
    public boolean isFeatureSupportedDetectorTemperature(int i) { return supports("DetectorTemperature", i); }
    public AnalogIn getFeatureControllerAnalogIn(int i) { return controller("AnalogIn", AnalogIn.class, i); }
    public boolean isFeatureSupportedAnalogIn(int i) { return supports("AnalogIn", i); }
    public AnalogOut getFeatureControllerAnalogOut(int i) { return controller("AnalogOut", AnalogOut.class, i); }
    public boolean isFeatureSupportedAnalogOut(int i) { return supports("AnalogOut", i); }
    public ExternalTriggerDelay getFeatureControllerExternalTriggerDelay(int i) { return controller("ExternalTriggerDelay", ExternalTriggerDelay.class, i); }
    public boolean isFeatureSupportedExternalTriggerDelay(int i) { return supports("ExternalTriggerDelay", i); }
    public I2CBus getFeatureControllerI2CBus(int i) { return controller("I2CBus", I2CBus.class, i); }
    public boolean isFeatureSupportedI2CBus(int i) { return supports("I2CBus", i); }
    public HighGainMode getFeatureControllerHighGainMode(int i) { return controller("HighGainMode", HighGainMode.class, i); }
    public boolean isFeatureSupportedHighGainMode(int i) { return supports("HighGainMode", i); }
    public IrradianceCalibrationFactor getFeatureControllerIrradianceCalibrationFactor(int i) { return controller("IrradianceCalibrationFactor", IrradianceCalibrationFactor.class, i); }
    public boolean isFeatureSupportedIrradianceCalibrationFactor(int i) { return supports("IrradianceCalibrationFactor", i); }
    public RQ730_Functions getFeatureControllerRQ730(int i) { return controller("RQ730", RQ730_Functions.class, i); }
    public boolean isFeatureSupportedRQ730(int i) { return supports("RQ730", i); }
    public UV_VIS_LightSource getFeatureController_UV_VIS_LightSource(int i) { return controller("_UV_VIS_LightSource", UV_VIS_LightSource.class, i); }
    public boolean isFeatureSupported_UV_VIS_LightSource(int i) { return supports("_UV_VIS_LightSource", i); }
    public NonlinearityCorrectionProvider getFeatureControllerNonlinearityCorrectionProvider(int i) { return controller("NonlinearityCorrectionProvider", NonlinearityCorrectionProvider.class, i); }
    public boolean isFeatureSupportedNonlinearityCorrectionProvider(int i) { return supports("NonlinearityCorrectionProvider", i); }
    public StrayLightCorrection getFeatureControllerStrayLightCorrection(int i) { return controller("StrayLightCorrection", StrayLightCorrection.class, i); }
    public boolean isFeatureSupportedStrayLightCorrection(int i) { return supports("StrayLightCorrection", i); }
    public Version getFeatureControllerVersion(int i) { return controller("Version", Version.class, i); }
    public boolean isFeatureSupportedVersion(int i) { return supports("Version", i); }
    public WavelengthCalibrationProvider getFeatureControllerWavelengthCalibrationProvider(int i) { return controller("WavelengthCalibrationProvider", WavelengthCalibrationProvider.class, i); }
    public boolean isFeatureSupportedWavelengthCalibrationProvider(int i) { return supports("WavelengthCalibrationProvider", i); }
    public ThermoElectric getFeatureControllerThermoElectric(int i) { return controller("ThermoElectric", ThermoElectric.class, i); }
    public boolean isFeatureSupportedThermoElectric(int i) { return supports("ThermoElectric", i); }
    public Loxa getFeatureControllerLoxa(int i) { return controller("Loxa", Loxa.class, i); }
    public boolean isFeatureSupportedLoxa(int i) { return supports("Loxa", i); }

    private <T> T controller(String feature, Class<T> type, int i) {
        return attempt("getFeatureController" + feature, null, () -> device(i).controller(feature, type));
    }

    private boolean supports(String feature, int i) {
        return attempt("isFeatureSupported" + feature, false, () -> device(i).supports(feature));
    }

    // ---- high-speed acquisition: the buffer fills at once when the acquisition starts ----

    public void highSpdAcq_AllocateBuffer(int i, int numberOfSpectra) {
        note("highSpdAcq_AllocateBuffer", "(II)V", i, numberOfSpectra);
        attempt("highSpdAcq_AllocateBuffer", null, () -> { highSpeed.allocate(i, device(i), numberOfSpectra); return null; });
    }

    public void highSpdAcq_StartAcquisition(int i) { highSpdAcq_StartAcquisition(i, 0); }
    public void highSpdAcq_StartAcquisition(int i, int c) {
        attempt("highSpdAcq_StartAcquisition", null, () -> {
            Channel ch = channel(i, c);
            synchronized (highSpeed) {
                HighResTimeStamp start = new HighResTimeStamp();
                highSpeed.acquire(i, ch);
                highSpeedStart = start;  // a refused start leaves the buffer's stamps as they were
            }
            return null;
        });
    }

    /** Nothing to stop: the acquisition has ended when its start returns. */
    public void highSpdAcq_StopAcquisition() {}

    public int highSpdAcq_GetNumberOfSpectraAcquired() { return highSpeed.count(); }
    public double[] highSpdAcq_GetSpectrum(int k) { return attempt("highSpdAcq_GetSpectrum", null, () -> highSpeed.spectrum(k)); }
    public boolean highSpdAcq_IsSaturated(int k) { return attempt("highSpdAcq_IsSaturated", false, () -> highSpeed.isSaturated(k)); }

    public HighResTimeStamp highSpdAcq_GetTimeStamp(int k) {
        return attempt("highSpdAcq_GetTimeStamp", null, () -> {
            synchronized (highSpeed) {
                return new HighResTimeStamp(highSpeedStart, highSpeed.nanosAfterFirst(k));
            }
        });
    }

    // ---- the simulation behind the facade ----

    interface Action<T> {
        T run() throws Exception;
    }

    interface ChannelAction {
        void apply(Channel ch);
    }

    /**
     * Runs `action`; a failure, an Error too (a lack of memory leaves nothing held, so the facade
     * goes on), is recorded for getLastException and gives `fallback`.
     */
    <T> T attempt(String method, T fallback, Action<T> action) {
        Simulation.checkFailure(method);
        try {
            Simulation.checkError(method);
            return action.run();
        } catch (Throwable e) {
            record(e);
            return fallback;
        }
    }

    private void forDevice(String method, int i, ChannelAction action) {
        attempt(method, null, () -> {
            for (Channel ch : device(i).channels) action.apply(ch);
            return null;
        });
    }

    private void note(String method, String signature, Object... args) {
        Standin.record(this, method, signature, args);
    }

    private void record(Throwable e) {
        StringWriter trace = new StringWriter();
        e.printStackTrace(new PrintWriter(trace));
        lastException = e.toString();
        lastStackTrace = trace.toString();
    }

    Device device(int i) {
        synchronized (devices) {
            Device d = i >= 0 && i < devices.size() ? devices.get(i) : null;
            if (d == null) throw new IllegalArgumentException("no open spectrometer at index " + i);
            return d;
        }
    }

    Channel channel(int i, int c) { return device(i).channel(c); }

    @Override
    public String toString() {
        synchronized (devices) {
            return "Wrapper" + Arrays.toString(devices.stream().map(d -> d == null ? "closed" : d.name).toArray());
        }
    }
}
