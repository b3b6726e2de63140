package com.brevant.kalvador.api.wrapper;

import com.brevant.kalvador.spectrometer.Bench;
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
import standin.sim.Channel;
import standin.sim.Device;
import standin.sim.Simulation;

/**
 * Stand-in of the driver facade over simulated spectrometers (standin.sim). A failed operation
 * records its exception, readable through getLastException, and returns a default value; the
 * simulation can also make a method throw through to the caller.
 */
public class Wrapper {
    private static volatile String[] lastMainArguments = new String[0];
    private static final java.util.concurrent.atomic.AtomicInteger made = new java.util.concurrent.atomic.AtomicInteger();

    private final List<Device> devices = new ArrayList<>();
    private final WrapperExtensions extensions = new WrapperExtensions(this);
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
    public void stopAveraging(int i, int c) { attempt("stopAveraging", null, () -> channel(i, c)); }
    public boolean isSaturated(int i) { return isSaturated(i, 0); }
    public boolean isSaturated(int i, int c) { return attempt("isSaturated", false, () -> channel(i, c).isSaturated()); }

    // ---- the simulation behind the facade ----

    interface Action<T> {
        T run() throws Exception;
    }

    interface ChannelAction {
        void apply(Channel ch);
    }

    /** Runs `action`; a failure is recorded for getLastException and gives `fallback`. */
    <T> T attempt(String method, T fallback, Action<T> action) {
        Simulation.checkFailure(method);
        try {
            return action.run();
        } catch (Exception e) {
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

    private void record(Exception e) {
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
