package standin.sim;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Locale;
import java.util.Set;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.DoubleUnaryOperator;

/**
 * The simulated spectrometers behind the driver facade's stand-in, and the switches that tests
 * (and demonstrations) use to steer them.
 *
 * Device 0, "SIM-2048": 2048 pixels from about 339 to 1050 nm, 18 dark pixels, 16 bits, up to
 * 100,000,000 scans to average, every optional feature but the I/O expansion module. Device 1,
 * "SIM-1024x2": two channels of 1024 pixels (about 200 to 850 nm and 850 to 1100 nm), 12 bits, up
 * to 65,535 scans to average (a 16-bit scan counter), no optional feature.
 */
public final class Simulation {
    public static final int MAX_INTEGRATION_US = 65_000_000;
    /**
     * The shortest integration time the devices take: 1000 us, or BVX_SIM_MIN_INTEGRATION_US (a
     * whole number from 1 to MAX_INTEGRATION_US; others are ignored), for a program to meet a device
     * whose minimum is longer.
     */
    public static final int MIN_INTEGRATION_US = minimumIntegrationUs(System.getenv("BVX_SIM_MIN_INTEGRATION_US"));
    private static final long PACE_CAP_US = 200_000;
    /** The most scans that each model averages into one spectrum. */
    private static final int SIM_2048_MOST_SCANS = 100_000_000;
    private static final int SIXTEEN_BIT_SCAN_COUNTER = 65_535;

    /**
     * BVX_SIM_REALTIME=1 (or true, yes, on): acquisitions take (up to 200 ms of) the time that they
     * would take on a device. Unset, 0 (or false, no, off, empty) they return at once.
     */
    private static final boolean REALTIME = isOn(System.getenv("BVX_SIM_REALTIME"));
    private static volatile DoubleUnaryOperator sample = lambda -> 1.0;
    /** BVX_SIM_NOISE=seed (a nonzero number, or on): devices start with seeded noise. */
    private static volatile long noiseSeed = seedOf(System.getenv("BVX_SIM_NOISE"));
    private static volatile boolean noise = noiseSeed != 0 || isOn(System.getenv("BVX_SIM_NOISE"));
    private static final Set<String> failNext = new HashSet<>();
    private static final Set<String> nullNext = new HashSet<>();
    private static final Set<String> errorNext = new HashSet<>();
    private static final AtomicInteger acquiring = new AtomicInteger();
    /** The devices that the facade opened last: the Linux edition's Simulation works on them too. */
    private static List<Device> current;

    /**
     * A file of switches for programs that run against the simulation (a person or a UI test
     * steering a running application): BVX_SIM_CONTROL names it, and it is read again before every
     * acquisition. Lines "lamp=off" (no light reaches the detectors, whatever the strobe says),
     * "transmission=T" (a sample of constant transmission T, from 0 to 1, in the light path) and
     * "noise=on" or "noise=off" (shot and read noise in every spectrum, or none), keys and switches
     * in any case; a missing file or key, or a value out of range, leaves the simulation as the
     * facade set it.
     */
    private static final String CONTROL_FILE = System.getenv("BVX_SIM_CONTROL");
    private static volatile boolean lampBlocked;
    private static volatile Double controlledTransmission;
    private static volatile Boolean controlledNoise;

    /** The optional features that a facade can hand out, by the names of its members. */
    public static final List<String> FEATURES = List.of("GPIO", "SaturationThreshold", "SPIBus", "SingleStrobe",
        "ContinuousStrobe", "CurrentOut", "BoardTemperature", "DetectorTemperature", "AnalogIn", "AnalogOut",
        "ExternalTriggerDelay", "I2CBus", "HighGainMode", "IrradianceCalibrationFactor", "RQ730",
        "_UV_VIS_LightSource", "NonlinearityCorrectionProvider", "StrayLightCorrection", "Version",
        "WavelengthCalibrationProvider", "ThermoElectric", "Loxa");

    private Simulation() {}

    /**
     * The devices that a facade finds when it opens all spectrometers: they come up anew, in the
     * state they have when they are plugged in, and become the devices that the Linux edition's
     * Simulation works on.
     */
    public static List<Device> attachedDevices() {
        List<Device> devices = pluggedIn();
        synchronized (Simulation.class) {
            current = devices;
        }
        return devices;
    }

    /** The devices that the facade opened last; when none has opened yet, ones that the next facade will find. */
    public static synchronized Device currentDevice(int index) {
        if (current == null) current = pluggedIn();
        return current.get(Math.floorMod(index, current.size()));
    }

    private static List<Device> pluggedIn() {
        List<Device> devices = new ArrayList<>();
        Set<String> most = new HashSet<>(FEATURES);
        most.remove("Loxa");
        devices.add(new Device("SIM-2048", "SIM00001", "1.2.3", most,
            channel(2048, 18, 65535, 1000, new double[] {339.0, 0.3802, -1.56e-5, -2.0e-10}, SIM_2048_MOST_SCANS, 1)));
        devices.add(new Device("SIM-1024x2", "SIM00002", "0.9.1", Set.of(),
            channel(1024, 8, 4095, 60, new double[] {200.0, 0.66, -1.2e-5, 1.0e-9}, SIXTEEN_BIT_SCAN_COUNTER, 2),
            channel(1024, 8, 4095, 60, new double[] {850.0, 0.2445, 0.0, 0.0}, SIXTEEN_BIT_SCAN_COUNTER, 3)));
        return devices;
    }

    /** A device at a network address (the stand-in reaches no network). */
    public static Device networkDevice(String address) {
        return new Device("SIM-NET", "NET-" + address, "2.0.0", Set.of(),
            channel(512, 4, 65535, 800, new double[] {400.0, 0.8, 0.0, 0.0}, SIXTEEN_BIT_SCAN_COUNTER, 4));
    }

    private static Channel channel(int pixels, int dark, int max, double offset, double[] c, int mostScans, long seed) {
        Channel ch = new Channel(pixels, dark, max, offset, c, mostScans, noiseSeed ^ seed);
        ch.setNoise(noise);
        return ch;
    }

    // ---- switches ----

    /** Devices opened from now on add seeded noise (shot and read noise). */
    public static void setNoise(boolean on, long seed) {
        noise = on;
        noiseSeed = seed;
    }

    /** The transmission of the sample in the light path, as a function of wavelength in nm. */
    public static void setSampleTransmission(DoubleUnaryOperator t) { sample = t; }

    /** A sample of constant transmission from 0 to 1, for demonstrations of absorbance. */
    public static void setSampleTransmission(double t) {
        if (!(t >= 0 && t <= 1)) throw new IllegalArgumentException("a transmission is from 0 to 1, not " + t);
        sample = lambda -> t;
    }

    /** The next call of the facade method `method` throws through JNI. */
    public static synchronized void failNext(String method) { failNext.add(method); }

    /** The next call of the facade method `method` meets an Error inside the device. */
    public static synchronized void errorNext(String method) { errorNext.add(method); }

    /** The next call of the facade method `method` returns null. */
    public static synchronized void nullNext(String method) { nullNext.add(method); }

    // ---- for the facade ----

    /** The sample's transmission, held from 0 to 1 (a sample that answers no number is opaque). */
    static double transmission(double lambda) {
        Double controlled = controlledTransmission;
        double t = controlled != null ? controlled : sample.applyAsDouble(lambda);
        return t >= 0 ? Math.min(t, 1) : 0;
    }

    /** Whether the control file switches noise on or off; null when it does not say. */
    static Boolean controlledNoise() { return controlledNoise; }

    /** Whether the control file blocks the lamp's light. */
    static boolean lampBlocked() { return lampBlocked; }

    /** Reads the control file again, when there is one. */
    static void readControlFile() {
        if (CONTROL_FILE == null || CONTROL_FILE.isEmpty()) return;
        boolean blocked = false;
        Double transmission = null;
        Boolean noisy = null;
        try {
            for (String line : Files.readAllLines(Path.of(CONTROL_FILE))) {
                String[] pair = line.trim().split("=", 2);
                if (pair.length != 2) continue;
                String key = pair[0].trim().toLowerCase(Locale.ROOT), value = pair[1].trim();
                if (key.equals("lamp")) blocked = isOff(value);
                if (key.equals("transmission")) transmission = transmissionOf(value);
                if (key.equals("noise")) noisy = isOn(value) ? Boolean.TRUE : isOff(value) ? Boolean.FALSE : null;
            }
        } catch (IOException e) {
            // No file (yet): nothing is switched.
        }
        lampBlocked = blocked;
        controlledTransmission = transmission;
        controlledNoise = noisy;
    }

    /** A transmission from 0 to 1, or null for any other text. */
    private static Double transmissionOf(String value) {
        try {
            double t = Double.parseDouble(value);
            return t >= 0 && t <= 1 ? t : null;
        } catch (NumberFormatException e) {
            return null;
        }
    }

    /** Whether a switch's text means on: 1, true, yes or on, in any case. */
    public static boolean isOn(String value) {
        return value != null && List.of("1", "true", "yes", "on").contains(value.trim().toLowerCase(Locale.ROOT));
    }

    private static boolean isOff(String value) {
        return value != null && List.of("0", "false", "no", "off").contains(value.trim().toLowerCase(Locale.ROOT));
    }

    private static int minimumIntegrationUs(String value) {
        try {
            int us = value == null ? 0 : Integer.parseInt(value.trim());
            return us >= 1 && us <= MAX_INTEGRATION_US ? us : 1_000;
        } catch (NumberFormatException e) {
            return 1_000;
        }
    }

    /** The noise seed that a text names: a number, or 0 when it names none. */
    private static long seedOf(String value) {
        try {
            return value == null ? 0 : Long.parseLong(value.trim());
        } catch (NumberFormatException e) {
            return 0;
        }
    }

    /** How many acquisitions the channels are taking at this moment. */
    public static int acquisitionsUnderWay() { return acquiring.get(); }

    static void acquisitionBegins() { acquiring.incrementAndGet(); }

    static void acquisitionEnds() { acquiring.decrementAndGet(); }

    /** Whether acquisitions take the time that they would take on a device. */
    public static boolean pacesLikeADevice() { return REALTIME; }

    static void pace(long micros) {
        if (!REALTIME) return;
        try {
            Thread.sleep(Math.min(micros, PACE_CAP_US) / 1000);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    public static synchronized void checkFailure(String method) {
        if (failNext.remove(method)) throw new IllegalStateException("simulated failure of " + method);
    }

    public static synchronized boolean takeNull(String method) { return nullNext.remove(method); }

    public static synchronized void checkError(String method) {
        if (errorNext.remove(method)) throw new OutOfMemoryError("simulated lack of memory in " + method);
    }
}
