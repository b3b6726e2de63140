package standin.colorimetry;

/** Interpolation and integration over wavelength axes that need not be evenly spaced. */
public final class SpectralMath {
    private SpectralMath() {}

    /** `values` given at the rising axis `from`, linearly interpolated at `to` (0 outside it). */
    public static double[] onto(double[] to, double[] from, double[] values) {
        double[] out = new double[to.length];
        for (int i = 0; i < to.length; i++) out[i] = at(to[i], from, values);
        return out;
    }

    /** `values` given at the rising axis `from`, linearly interpolated at `x` (0 outside it). */
    public static double at(double x, double[] from, double[] values) {
        for (int j = 0; j + 1 < from.length; j++) {
            if (x >= from[j] && x <= from[j + 1]) {
                double t = (x - from[j]) / (from[j + 1] - from[j]);
                return values[j] + t * (values[j + 1] - values[j]);
            }
        }
        return from.length == 1 && x == from[0] ? values[0] : 0;
    }

    /**
     * The weight of each point of the axis in a trapezoid integral: half the distance between its
     * neighbours, so that a sum of value x weight is the integral over the axis whatever its
     * spacing.
     */
    public static double[] trapezoidWeights(double[] axis) {
        double[] w = new double[axis.length];
        for (int i = 0; i + 1 < axis.length; i++) {
            double half = (axis[i + 1] - axis[i]) / 2;
            w[i] += half;
            w[i + 1] += half;
        }
        return w;
    }

    /** The trapezoid integral of `values` over `axis`. */
    public static double integral(double[] axis, double[] values) {
        double[] w = trapezoidWeights(axis);
        double sum = 0;
        for (int i = 0; i < axis.length; i++) sum += w[i] * values[i];
        return sum;
    }

    /** The products of two arrays of one length, element by element. */
    public static double[] multiply(double[] a, double[] b) {
        double[] out = new double[a.length];
        for (int i = 0; i < a.length; i++) out[i] = a[i] * b[i];
        return out;
    }

    /** Refuses an axis that does not rise strictly, or arrays of different lengths. */
    public static void checkAxis(double[] axis, double[]... alongside) {
        if (axis == null || axis.length < 2) throw new IllegalArgumentException("a wavelength axis needs at least 2 points");
        for (int i = 1; i < axis.length; i++) {
            if (!(axis[i] > axis[i - 1]))
                throw new IllegalArgumentException("wavelengths must rise: " + axis[i] + " after " + axis[i - 1]);
        }
        for (double[] a : alongside) {
            if (a == null || a.length != axis.length)
                throw new IllegalArgumentException("a spectrum of " + (a == null ? 0 : a.length)
                    + " values for " + axis.length + " wavelengths");
        }
    }
}
