package standin.sim;

import java.util.Random;

/**
 * One simulated detector channel: a wavelength polynomial, a lamp seen through the sample, dark
 * counts, saturation at the detector's maximum, scans to average (up to the most that its model
 * averages, and an average that can be stopped) and boxcar smoothing.
 *
 * Counts per pixel: dark(p) + lamp * gain * (t / 100 ms) * transmission(lambda) * source(lambda),
 * clipped at the maximum in every scan. The source is a 3000 K black body with mercury and argon
 * emission lines. Without noise every call gives the same spectrum for the same settings.
 *
 * Light falls on the pixels by the channel's true dispersion, fixed when the channel is made: the
 * calibration in use (and a separate one in its EEPROM) only says which wavelength each pixel is
 * reported at, so a calibration written wrongly shows as lines at the wrong wavelengths, as on a
 * device. A calibration must give finite wavelengths that rise or fall strictly with the pixel and
 * lie from 10 to 100,000 nm; others are refused. The strobe, the trigger mode and the corrections
 * are switches that are kept as given. The electrical-dark correction subtracts the mean of the
 * dark pixels. Every count is finite: nothing the channel accepts can make a NaN.
 */
public final class Channel {
    private static final double REFERENCE_TIME_US = 100_000;
    private static final double[][] LINES = {  // wavelength (nm), relative height
        {404.66, 0.55}, {435.83, 0.9}, {546.07, 1.0}, {576.96, 0.35}, {579.07, 0.38},
        {696.54, 0.3}, {763.51, 0.45}, {811.53, 0.4}, {912.30, 0.25},
    };
    private static final double LINE_SIGMA_NM = 0.8;
    private static final double[] FACTORY_NONLINEARITY = {0.982, 1.31e-6, -2.2e-11, 1.6e-16};
    /** The wavelengths of light that spectrometers report, from the extreme ultraviolet to the far infrared. */
    private static final int SHORTEST_WAVELENGTH_NM = 10;
    private static final int LONGEST_WAVELENGTH_NM = 100_000;
    /** The widest boxcar a channel takes, in pixels on either side, as the acquisition settings offer it. */
    public static final int MAX_BOXCAR_WIDTH = 100;

    final int pixels;
    final int darkPixels;
    final int maxIntensity;
    private final double darkOffset;
    private final double gain;
    private final Calibration calibration = new Calibration();  // the one in use
    private final Calibration eeprom;
    private double[] wavelengths;   // per pixel, as reported: from the calibration in use
    private final double[] trueWavelengths;  // per pixel, where the light really falls
    private final double[] sourcePerPixel;
    private final double[] darkPattern;  // a fixed pixel-to-pixel pattern of the dark level

    private int integrationTimeUs = 100_000;
    private int scansToAverage = 1;
    private int boxcarWidth;
    private int strobe = 1;  // the lamp is on when nonzero
    private boolean autoToggleStrobe;
    private int triggerMode;
    private boolean electricalDarkCorrection;
    private boolean nonlinearityCorrection;
    private boolean saturated;
    private boolean valid;
    private final Random noise;
    private boolean noisy;
    private final int mostScansToAverage;
    /** Held by the acquisition under way, so that acquisitions take turns. */
    private final Object acquisition = new Object();
    private boolean averaging;
    private volatile boolean stopRequested;

    public Channel(int pixels, int darkPixels, int maxIntensity, double darkOffset, double[] coefficients,
                   int mostScansToAverage, long seed) {
        this.pixels = pixels;
        this.darkPixels = darkPixels;
        this.maxIntensity = maxIntensity;
        this.darkOffset = darkOffset;
        this.mostScansToAverage = mostScansToAverage;
        this.noise = new Random(seed);
        this.darkPattern = new double[pixels];
        for (int p = 0; p < pixels; p++) darkPattern[p] = 12 * Math.sin(p * 0.37) + 6 * Math.cos(p * 0.051);
        System.arraycopy(FACTORY_NONLINEARITY, 0, calibration.nonlinearity, 0, FACTORY_NONLINEARITY.length);
        calibration.nonlinearityOrder = 3;
        setCoefficients(coefficients);
        eeprom = calibration.copy();
        trueWavelengths = wavelengths.clone();
        sourcePerPixel = new double[pixels];
        for (int p = 0; p < pixels; p++) sourcePerPixel[p] = source(trueWavelengths[p]);
        double peak = 0;
        for (double v : sourcePerPixel) peak = Math.max(peak, v);
        this.gain = 0.5 * maxIntensity / peak;
    }

    public int pixels() { return pixels; }
    public int darkPixels() { return darkPixels; }
    public int maxIntensity() { return maxIntensity; }

    public synchronized double wavelength(int pixel) { return wavelengths[pixel]; }
    public synchronized double[] wavelengths() { return wavelengths.clone(); }
    public synchronized double coefficient(int order) { return calibration.wavelength[order]; }

    /** A new wavelength calibration: the wavelengths reported move, the light stays where it falls. */
    public synchronized void setCoefficients(double[] c) {
        double[] axis = axisOf(c);
        System.arraycopy(c, 0, calibration.wavelength, 0, calibration.wavelength.length);
        wavelengths = axis;
    }

    /** A wavelength axis given pixel by pixel, reported in place of the one the coefficients give. */
    public synchronized void setWavelengths(double[] axis) {
        if (axis == null || axis.length != pixels)
            throw new IllegalArgumentException("a wavelength axis needs " + pixels + " values");
        wavelengths = checkedAxis(axis.clone());
    }

    private double[] axisOf(double[] c) {
        double[] axis = new double[pixels];
        for (int p = 0; p < pixels; p++) {
            double x = p;
            axis[p] = c[0] + x * (c[1] + x * (c[2] + x * c[3]));
        }
        return checkedAxis(axis);
    }

    /**
     * The axis itself when its wavelengths are finite, rise or fall strictly and lie where a
     * spectrometer reports light; else refused.
     */
    private static double[] checkedAxis(double[] axis) {
        for (int p = 0; p < axis.length; p++) {
            if (!Double.isFinite(axis[p]))
                throw new IllegalArgumentException("the wavelength of pixel " + p + " would be " + axis[p]);
        }
        double direction = axis.length > 1 ? Math.signum(axis[1] - axis[0]) : 1;
        for (int p = 1; p < axis.length; p++) {
            if (direction == 0 || Math.signum(axis[p] - axis[p - 1]) != direction)
                throw new IllegalArgumentException("wavelengths must rise or fall strictly with the pixel; pixel "
                    + p + " would be at " + axis[p] + " nm after " + axis[p - 1] + " nm");
        }
        for (int p = 0; p < axis.length; p++) {
            if (axis[p] < SHORTEST_WAVELENGTH_NM || axis[p] > LONGEST_WAVELENGTH_NM)
                throw new IllegalArgumentException("pixel " + p + " would be at " + axis[p] + " nm: a spectrometer"
                    + " reports wavelengths from " + SHORTEST_WAVELENGTH_NM + " to " + LONGEST_WAVELENGTH_NM + " nm");
        }
        return axis;
    }

    public synchronized int integrationTime() { return integrationTimeUs; }
    public synchronized void setIntegrationTime(int us) {
        if (us < Simulation.MIN_INTEGRATION_US || us > Simulation.MAX_INTEGRATION_US)
            throw new IllegalArgumentException("integration time " + us + " us is outside "
                + Simulation.MIN_INTEGRATION_US + " to " + Simulation.MAX_INTEGRATION_US);
        integrationTimeUs = us;
    }

    public synchronized int scansToAverage() { return scansToAverage; }
    public synchronized void setScansToAverage(int n) {
        if (n < 1 || n > mostScansToAverage)
            throw new IllegalArgumentException("scans to average " + n + " is outside 1 to " + mostScansToAverage);
        scansToAverage = n;
    }

    public synchronized int boxcarWidth() { return boxcarWidth; }
    public synchronized void setBoxcarWidth(int w) {
        if (w < 0 || w > MAX_BOXCAR_WIDTH)
            throw new IllegalArgumentException("boxcar width " + w + " is outside 0 to " + MAX_BOXCAR_WIDTH);
        boxcarWidth = w;
    }

    /** The calibration in use, as a copy. */
    public synchronized Calibration calibration() { return calibration.copy(); }

    /** Puts the chosen parts of `c` into use; new wavelength coefficients move the wavelengths reported. */
    public synchronized void applyCalibration(Calibration c, boolean wavelength, boolean strayLight, boolean nonlinearity) {
        c.check(wavelength, strayLight, nonlinearity);
        double[] axis = wavelength ? axisOf(c.wavelength) : wavelengths;
        calibration.apply(c, wavelength, strayLight, nonlinearity);
        wavelengths = axis;
    }

    /** The calibration stored in the EEPROM, as a copy. */
    public synchronized Calibration eepromCalibration() { return eeprom.copy(); }

    /** Stores the chosen parts of `c` in the EEPROM; the calibration in use stays as it is. */
    public synchronized void writeEepromCalibration(Calibration c, boolean wavelength, boolean strayLight, boolean nonlinearity) {
        c.check(wavelength, strayLight, nonlinearity);
        if (wavelength) axisOf(c.wavelength);
        eeprom.apply(c, wavelength, strayLight, nonlinearity);
    }

    public synchronized void setLamp(boolean on) { strobe = on ? 1 : 0; }
    public synchronized void setStrobe(int value) { strobe = value; }
    public synchronized int strobe() { return strobe; }
    public synchronized void setAutoToggleStrobe(boolean on) { autoToggleStrobe = on; }
    public synchronized boolean autoToggleStrobe() { return autoToggleStrobe; }
    public synchronized void setTriggerMode(int mode) { triggerMode = mode; }
    public synchronized int triggerMode() { return triggerMode; }
    public synchronized void setElectricalDarkCorrection(boolean on) { electricalDarkCorrection = on; }
    public synchronized boolean electricalDarkCorrection() { return electricalDarkCorrection; }
    public synchronized void setNonlinearityCorrection(boolean on) { nonlinearityCorrection = on; }
    public synchronized boolean nonlinearityCorrection() { return nonlinearityCorrection; }
    /** Stray light is corrected whenever the calibration in use has a stray-light value. */
    public synchronized boolean strayLightCorrection() { return calibration.strayLight != 0; }
    public synchronized void setNoise(boolean on) { noisy = on; }
    public synchronized boolean isSaturated() { return saturated; }
    public synchronized boolean isValid() { return valid; }

    /**
     * Acquires one spectrum: the average of the scans, then the boxcar. One acquisition runs at a
     * time; it takes the settings as they are when it begins and holds no lock of theirs, so they
     * can be read and changed, and the average stopped, while it runs. A stopped average is the
     * mean of the scans taken until then.
     */
    public double[] acquire() {
        Simulation.readControlFile();
        double[] spectrum;
        long busyMicros;
        synchronized (acquisition) {
            Simulation.acquisitionBegins();
            try {
                Settings settings = beginAveraging();
                double[] sum = new double[pixels];
                int taken = takeScans(settings, sum);
                for (int p = 0; p < pixels; p++) sum[p] /= taken;
                if (settings.darkCorrected) subtractElectricalDark(sum);
                spectrum = boxcar(sum, settings.boxcarWidth);
                busyMicros = settings.integrationUs * (long) taken;
            } finally {
                Simulation.acquisitionEnds();
            }
        }
        Simulation.pace(busyMicros);
        return spectrum;
    }

    /** Ends the average under way after the scan in progress; none under way, nothing is kept for the next. */
    public synchronized void stopAveraging() {
        if (averaging) stopRequested = true;
    }

    /** What an acquisition takes from the settings when it begins. */
    private static final class Settings {
        final int scans, integrationUs, boxcarWidth;
        final boolean darkCorrected, noisy;
        final double[] dark, light;

        Settings(int scans, int integrationUs, int boxcarWidth, boolean darkCorrected, boolean noisy, double[] dark,
                 double[] light) {
            this.scans = scans;
            this.integrationUs = integrationUs;
            this.boxcarWidth = boxcarWidth;
            this.darkCorrected = darkCorrected;
            this.noisy = noisy;
            this.dark = dark;
            this.light = light;
        }
    }

    /** The settings of an average that begins now; from now on stopAveraging ends it. */
    private synchronized Settings beginAveraging() {
        averaging = true;
        stopRequested = false;
        Boolean controlled = Simulation.controlledNoise();
        return new Settings(scansToAverage, integrationTimeUs, boxcarWidth, electricalDarkCorrection,
            controlled != null ? controlled : noisy, darkPerPixel(), lightPerPixel());
    }

    /** Adds scans into `sum` until all are taken or the average is stopped (after one at least); how many. */
    private int takeScans(Settings settings, double[] sum) {
        boolean clipped = false;
        int taken = 0;
        while (taken < settings.scans && !(taken > 0 && stopRequested)) {
            clipped |= addScan(sum, settings);
            taken++;
        }
        endAveraging(clipped);
        return taken;
    }

    private synchronized void endAveraging(boolean clipped) {
        averaging = false;
        stopRequested = false;
        saturated = clipped;
        valid = true;
    }

    /** Adds one scan into `sum`; whether a pixel reached the detector's maximum. */
    private boolean addScan(double[] sum, Settings settings) {
        boolean clipped = false;
        for (int p = 0; p < pixels; p++) {
            double counts = settings.dark[p] + settings.light[p];
            if (settings.noisy) counts += noise.nextGaussian() * Math.sqrt(8 * 8 + Math.max(counts, 0) / 4);
            counts = Math.max(0, Math.min(maxIntensity, counts));
            if (counts >= maxIntensity) clipped = true;
            sum[p] += counts;
        }
        return clipped;
    }

    private void subtractElectricalDark(double[] counts) {
        if (darkPixels == 0) return;
        double dark = 0;
        for (int p = 0; p < darkPixels; p++) dark += counts[p];
        dark /= darkPixels;
        for (int p = 0; p < pixels; p++) counts[p] -= dark;
    }

    private double[] darkPerPixel() {
        double[] dark = new double[pixels];
        for (int p = 0; p < pixels; p++)
            dark[p] = darkOffset + darkPattern[p] + 4 * integrationTimeUs / REFERENCE_TIME_US;
        return dark;
    }

    private double[] lightPerPixel() {
        double[] light = new double[pixels];
        if (strobe == 0 || Simulation.lampBlocked()) return light;
        double scale = gain * integrationTimeUs / REFERENCE_TIME_US;
        for (int p = darkPixels; p < pixels; p++)
            light[p] = scale * Simulation.transmission(trueWavelengths[p]) * sourcePerPixel[p];
        return light;
    }

    /**
     * What the detector sees of the lamp: a black body at 3000 K normalised to 1 at its maximum,
     * plus emission lines, weighted by the falling response of a silicon detector at both ends.
     */
    static double source(double lambdaNm) {
        double response = Math.exp(-Math.pow((lambdaNm - 640) / 330, 2));
        return response * lamp(lambdaNm);
    }

    private static double lamp(double lambdaNm) {
        double lambda = lambdaNm * 1e-9;
        double t = 3000;
        double c2 = 1.4387769e-2;  // second radiation constant, m K
        double peakLambda = 2.897771955e-3 / t;
        double body = planck(lambda, t, c2) / planck(peakLambda, t, c2);
        double lines = 0;
        for (double[] line : LINES) {
            double d = (lambdaNm - line[0]) / LINE_SIGMA_NM;
            lines += line[1] * Math.exp(-0.5 * d * d);
        }
        return 0.6 * body + lines;
    }

    private static double planck(double lambda, double t, double c2) {
        return 1.0 / (Math.pow(lambda, 5) * (Math.exp(c2 / (lambda * t)) - 1));
    }

    /** Mean over [p - w, p + w], clipped at the ends. */
    static double[] boxcar(double[] values, int w) {
        if (w <= 0) return values;
        double[] out = new double[values.length];
        for (int p = 0; p < values.length; p++) {
            int from = Math.max(0, p - w), to = Math.min(values.length - 1, p + w);
            double s = 0;
            for (int i = from; i <= to; i++) s += values[i];
            out[p] = s / (to - from + 1);
        }
        return out;
    }
}
