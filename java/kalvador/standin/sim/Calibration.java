package standin.sim;

import com.brevant.kalvador.spectrometer.Coefficients;

/**
 * One calibration of a simulated channel: the wavelength polynomial (intercept first), the
 * detector-nonlinearity polynomial with its order, and the stray-light value with its slope.
 */
public final class Calibration {
    public final double[] wavelength = new double[4];
    public final double[] nonlinearity = new double[8];
    public int nonlinearityOrder;
    public double strayLight;
    public double strayLightSlope;

    public Calibration copy() {
        Calibration c = new Calibration();
        System.arraycopy(wavelength, 0, c.wavelength, 0, wavelength.length);
        System.arraycopy(nonlinearity, 0, c.nonlinearity, 0, nonlinearity.length);
        c.nonlinearityOrder = nonlinearityOrder;
        c.strayLight = strayLight;
        c.strayLightSlope = strayLightSlope;
        return c;
    }

    /** The calibration that a Java coefficient set holds. */
    public static Calibration of(Coefficients k) {
        if (k == null) throw new IllegalArgumentException("no coefficients given");
        Calibration c = new Calibration();
        System.arraycopy(k.getWlCoefficients(), 0, c.wavelength, 0, c.wavelength.length);
        System.arraycopy(k.getNlCoefficients(), 0, c.nonlinearity, 0, c.nonlinearity.length);
        c.nonlinearityOrder = k.getNlOrder();
        c.strayLight = k.getStrayLight();
        c.strayLightSlope = k.getStrayLightSlope();
        return c;
    }

    /** This calibration as a new Java coefficient set. */
    public Coefficients toCoefficients() {
        Coefficients k = new Coefficients();
        k.setWlCoefficients(wavelength);
        k.setNlCoefficients(nonlinearity);
        k.setNlOrder(nonlinearityOrder);
        k.setStrayLight(strayLight, strayLightSlope);
        return k;
    }

    /** Refuses a calibration whose chosen parts hold a value that is not a finite number. */
    void check(boolean wavelengths, boolean strayLightConstant, boolean nonlinearityCoefficients) {
        if (wavelengths) for (double v : wavelength) finite(v, "wavelength coefficient");
        if (strayLightConstant) {
            finite(strayLight, "stray-light value");
            finite(strayLightSlope, "stray-light slope");
        }
        if (nonlinearityCoefficients) {
            for (double v : nonlinearity) finite(v, "nonlinearity coefficient");
            if (nonlinearityOrder < 0 || nonlinearityOrder >= nonlinearity.length)
                throw new IllegalArgumentException("nonlinearity order " + nonlinearityOrder + " is outside 0 to "
                    + (nonlinearity.length - 1));
        }
    }

    private static void finite(double v, String what) {
        if (!Double.isFinite(v)) throw new IllegalArgumentException("a " + what + " must be a finite number, not " + v);
    }

    /** The parts of `from` that the flags choose replace those of this calibration. */
    void apply(Calibration from, boolean wavelengths, boolean strayLightConstant, boolean nonlinearityCoefficients) {
        if (wavelengths) System.arraycopy(from.wavelength, 0, wavelength, 0, wavelength.length);
        if (strayLightConstant) {
            strayLight = from.strayLight;
            strayLightSlope = from.strayLightSlope;
        }
        if (nonlinearityCoefficients) {
            System.arraycopy(from.nonlinearity, 0, nonlinearity, 0, nonlinearity.length);
            nonlinearityOrder = from.nonlinearityOrder;
        }
    }
}
