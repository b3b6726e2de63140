package standin.sim;

import java.util.Random;

/**
 * One simulated detector channel: a wavelength polynomial, a lamp seen through the sample, dark
 * counts, saturation at the detector's maximum, scans to average and boxcar smoothing.
 *
 * Counts per pixel: dark(p) + lamp * gain * (t / 100 ms) * transmission(lambda) * source(lambda),
 * clipped at the maximum in every scan. The source is a 3000 K black body with mercury and argon
 * emission lines. Without noise every call gives the same spectrum for the same settings.
 *
 * The channel keeps the calibration in use (its wavelength polynomial places the pixels) and a
 * separate one in its EEPROM; the strobe, the trigger mode and the corrections are switches that
 * are kept as given. The electrical-dark correction subtracts the mean of the dark pixels.
 */
public final class Channel {
    private static final double REFERENCE_TIME_US = 100_000;
    private static final double[][] LINES = {  // wavelength (nm), relative height
        {404.66, 0.55}, {435.83, 0.9}, {546.07, 1.0}, {576.96, 0.35}, {579.07, 0.38},
        {696.54, 0.3}, {763.51, 0.45}, {811.53, 0.4}, {912.30, 0.25},
    };
    private static final double LINE_SIGMA_NM = 0.8;
    private static final double[] FACTORY_NONLINEARITY = {0.982, 1.31e-6, -2.2e-11, 1.6e-16};

    final int pixels;
    final int darkPixels;
    final int maxIntensity;
    private final double darkOffset;
    private final double gain;
    private final Calibration calibration = new Calibration();  // the one in use
    private final Calibration eeprom;
    private double[] wavelengths;   // per pixel, from the coefficients
    private double[] sourcePerPixel;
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

    public Channel(int pixels, int darkPixels, int maxIntensity, double darkOffset, double[] coefficients, long seed) {
        this.pixels = pixels;
        this.darkPixels = darkPixels;
        this.maxIntensity = maxIntensity;
        this.darkOffset = darkOffset;
        this.noise = new Random(seed);
        this.darkPattern = new double[pixels];
        for (int p = 0; p < pixels; p++) darkPattern[p] = 12 * Math.sin(p * 0.37) + 6 * Math.cos(p * 0.051);
        System.arraycopy(FACTORY_NONLINEARITY, 0, calibration.nonlinearity, 0, FACTORY_NONLINEARITY.length);
        calibration.nonlinearityOrder = 3;
        setCoefficients(coefficients);
        eeprom = calibration.copy();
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

    /** A new wavelength calibration; the lamp's lines move with it. */
    public synchronized void setCoefficients(double[] c) {
        System.arraycopy(c, 0, calibration.wavelength, 0, calibration.wavelength.length);
        placePixels();
    }

    /** A wavelength axis given pixel by pixel, in place of the one the coefficients give. */
    public synchronized void setWavelengths(double[] axis) {
        if (axis == null || axis.length != pixels)
            throw new IllegalArgumentException("a wavelength axis needs " + pixels + " values");
        wavelengths = axis.clone();
        placeSource();
    }

    private void placePixels() {
        double[] c = calibration.wavelength;
        wavelengths = new double[pixels];
        for (int p = 0; p < pixels; p++) {
            double x = p;
            wavelengths[p] = c[0] + x * (c[1] + x * (c[2] + x * c[3]));
        }
        placeSource();
    }

    private void placeSource() {
        sourcePerPixel = new double[pixels];
        for (int p = 0; p < pixels; p++) sourcePerPixel[p] = source(wavelengths[p]);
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
        if (n < 1) throw new IllegalArgumentException("scans to average must be at least 1, not " + n);
        scansToAverage = n;
    }

    public synchronized int boxcarWidth() { return boxcarWidth; }
    public synchronized void setBoxcarWidth(int w) {
        if (w < 0) throw new IllegalArgumentException("boxcar width must not be negative: " + w);
        boxcarWidth = w;
    }

    /** The calibration in use, as a copy. */
    public synchronized Calibration calibration() { return calibration.copy(); }

    /** Puts the chosen parts of `c` into use; new wavelength coefficients move the pixels. */
    public synchronized void applyCalibration(Calibration c, boolean wavelength, boolean strayLight, boolean nonlinearity) {
        calibration.apply(c, wavelength, strayLight, nonlinearity);
        if (wavelength) placePixels();
    }

    /** The calibration stored in the EEPROM, as a copy. */
    public synchronized Calibration eepromCalibration() { return eeprom.copy(); }

    /** Stores the chosen parts of `c` in the EEPROM; the calibration in use stays as it is. */
    public synchronized void writeEepromCalibration(Calibration c, boolean wavelength, boolean strayLight, boolean nonlinearity) {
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

    /** Acquires one spectrum: the average of the scans, then the boxcar. */
    public double[] acquire() {
        Simulation.readControlFile();
        double[] sum;
        int scans;
        synchronized (this) {
            scans = scansToAverage;
            sum = new double[pixels];
            boolean clipped = false;
            double[] light = lightPerPixel();
            for (int s = 0; s < scans; s++) {
                for (int p = 0; p < pixels; p++) {
                    double counts = dark(p) + light[p];
                    if (noisy) counts += noise.nextGaussian() * Math.sqrt(8 * 8 + Math.max(counts, 0) / 4);
                    counts = Math.max(0, Math.min(maxIntensity, counts));
                    if (counts >= maxIntensity) clipped = true;
                    sum[p] += counts;
                }
            }
            saturated = clipped;
            valid = true;
            for (int p = 0; p < pixels; p++) sum[p] /= scans;
            if (electricalDarkCorrection) subtractElectricalDark(sum);
            sum = boxcar(sum, boxcarWidth);
        }
        Simulation.pace(integrationTime() * (long) scans);
        return sum;
    }

    private void subtractElectricalDark(double[] counts) {
        if (darkPixels == 0) return;
        double dark = 0;
        for (int p = 0; p < darkPixels; p++) dark += counts[p];
        dark /= darkPixels;
        for (int p = 0; p < pixels; p++) counts[p] -= dark;
    }

    private double dark(int p) {
        return darkOffset + darkPattern[p] + 4 * integrationTimeUs / REFERENCE_TIME_US;
    }

    private double[] lightPerPixel() {
        double[] light = new double[pixels];
        if (strobe == 0 || Simulation.lampBlocked()) return light;
        double scale = gain * integrationTimeUs / REFERENCE_TIME_US;
        for (int p = darkPixels; p < pixels; p++)
            light[p] = scale * Simulation.transmission(wavelengths[p]) * sourcePerPixel[p];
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
