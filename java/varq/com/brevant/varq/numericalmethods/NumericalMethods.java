package com.brevant.varq.numericalmethods;

import java.util.Arrays;

/**
 * Stand-in: searches, statistics, integration, interpolation and derivatives over double arrays.
 * Index ranges include both ends; the standard deviation is the sample's (n - 1). Integration
 * types are IntegrationMethod's constants (rectangles, Simpson's rule, else trapezoids).
 */
public class NumericalMethods {
    public NumericalMethods() {}

    public static int findNearestElement(double[] data, double value) {
        int best = -1;
        for (int i = 0; i < data.length; i++)
            if (best < 0 || Math.abs(data[i] - value) < Math.abs(data[best] - value)) best = i;
        return best;
    }

    public static int findNearestElementLessThan(double[] data, double value) {
        int best = -1;
        for (int i = 0; i < data.length; i++)
            if (data[i] < value && (best < 0 || data[i] > data[best])) best = i;
        return best;
    }

    public static int findNearestElementGreaterThan(double[] data, double value) {
        int best = -1;
        for (int i = 0; i < data.length; i++)
            if (data[i] > value && (best < 0 || data[i] < data[best])) best = i;
        return best;
    }

    public static int binarySearch(double[] data, double x, int length) {
        return Arrays.binarySearch(data, 0, length, x);
    }

    public static int findSmallestElement(double[] data) {
        int best = data.length > 0 ? 0 : -1;
        for (int i = 1; i < data.length; i++) if (data[i] < data[best]) best = i;
        return best;
    }

    public static int findLargestElement(double[] data) {
        int best = data.length > 0 ? 0 : -1;
        for (int i = 1; i < data.length; i++) if (data[i] > data[best]) best = i;
        return best;
    }

    public static double average(double[] data) { return average(data, 0, data.length - 1); }

    public static double average(double[] data, int start, int end) {
        double sum = 0;
        for (int i = start; i <= end; i++) sum += data[i];
        return sum / (end - start + 1);
    }

    public double average(double[] x, double[] data, double startX, double endX) {
        return average(within(x, data, startX, endX));
    }

    public static double standardDeviation(double[] data) { return standardDeviation(data, 0, data.length - 1); }

    public static double standardDeviation(double[] data, int start, int end) {
        double mean = average(data, start, end), sum = 0;
        for (int i = start; i <= end; i++) sum += (data[i] - mean) * (data[i] - mean);
        return Math.sqrt(sum / (end - start));
    }

    public double standardDeviation(double[] x, double[] data, double startX, double endX) {
        return standardDeviationOnInterval(x, data, startX, endX);
    }

    /** C(n, r), exactly: 0 when r is outside 0 to n; a count beyond 64 bits is refused. */
    public static long computeCombinations(int n, int r) {
        if (n < 0) throw new IllegalArgumentException("no combinations of " + n + " elements");
        if (r < 0 || r > n) return 0;
        java.math.BigInteger result = java.math.BigInteger.ONE;
        for (int k = 1; k <= Math.min(r, n - r); k++)
            result = result.multiply(java.math.BigInteger.valueOf(n - k + 1)).divide(java.math.BigInteger.valueOf(k));
        return result.longValueExact();
    }

    /** n! / (n - r)!: 0 when r is outside 0 to n; a count beyond 64 bits is refused. */
    public static long computePermutations(int n, int r) {
        if (n < 0) throw new IllegalArgumentException("no permutations of " + n + " elements");
        if (r < 0 || r > n) return 0;
        long result = 1;
        for (int k = n - r + 1; k <= n; k++) result = Math.multiplyExact(result, k);
        return result;
    }

    public double integrate(double[] x, double[] y, double startX, double endX, int integraltype) {
        int first = -1, last = -1;
        for (int i = 0; i < x.length; i++) {
            if (x[i] >= startX && x[i] <= endX) {
                if (first < 0) first = i;
                last = i;
            }
        }
        return first < 0 ? 0 : integrate(x, y, first, last, integraltype);
    }

    public static double integrate(double[] x, double[] y, int startX, int endX, int integraltype) {
        double area = 0;
        if (integraltype == IntegrationMethod.INTEGRAL_MODE_RECTANGULAR) {
            for (int i = startX; i < endX; i++) area += (x[i + 1] - x[i]) * y[i];
        } else if (integraltype == IntegrationMethod.INTEGRAL_MODE_SIMPSONS && (endX - startX) % 2 == 0) {
            for (int i = startX; i + 2 <= endX; i += 2)
                area += (x[i + 2] - x[i]) / 6 * (y[i] + 4 * y[i + 1] + y[i + 2]);
        } else {
            for (int i = startX; i < endX; i++) area += (x[i + 1] - x[i]) * (y[i] + y[i + 1]) / 2;
        }
        return area;
    }

    public static double integrate(double[] x, double[] y, int integraltype) {
        return integrate(x, y, 0, x.length - 1, integraltype);
    }

    public static double evaluatePolynomial(double x, double[] coefficients) {
        double value = 0;
        for (int i = coefficients.length - 1; i >= 0; i--) value = value * x + coefficients[i];
        return value;
    }

    /** A natural cubic spline through (xIn, yIn), evaluated at xOut. */
    public double[] cubicSpline(double[] xIn, double[] yIn, double[] xOut) {
        int n = xIn.length;
        double[] m = new double[n];  // second derivatives
        double[] u = new double[n];
        for (int i = 1; i < n - 1; i++) {
            double sig = (xIn[i] - xIn[i - 1]) / (xIn[i + 1] - xIn[i - 1]);
            double p = sig * m[i - 1] + 2;
            m[i] = (sig - 1) / p;
            double d = (yIn[i + 1] - yIn[i]) / (xIn[i + 1] - xIn[i]) - (yIn[i] - yIn[i - 1]) / (xIn[i] - xIn[i - 1]);
            u[i] = (6 * d / (xIn[i + 1] - xIn[i - 1]) - sig * u[i - 1]) / p;
        }
        for (int k = n - 2; k >= 0; k--) m[k] = m[k] * m[k + 1] + u[k];
        double[] out = new double[xOut.length];
        for (int j = 0; j < xOut.length; j++) {
            int k = segment(xIn, xOut[j]);
            double h = xIn[k + 1] - xIn[k];
            double a = (xIn[k + 1] - xOut[j]) / h, b = (xOut[j] - xIn[k]) / h;
            out[j] = a * yIn[k] + b * yIn[k + 1] + ((a * a * a - a) * m[k] + (b * b * b - b) * m[k + 1]) * h * h / 6;
        }
        return out;
    }

    public static double[] linearSpline(double[] xIn, double[] yIn, double[] xOut) {
        double[] out = new double[xOut.length];
        for (int j = 0; j < xOut.length; j++) {
            int k = segment(xIn, xOut[j]);
            out[j] = linearInterpolation(xOut[j], xIn[k + 1], xIn[k], yIn[k + 1], yIn[k]);
        }
        return out;
    }

    public static double[] derivative(double[] xArray, double[] yArray, int order) {
        double[] y = yArray.clone();
        for (int o = 0; o < order; o++) {
            double[] d = new double[y.length];
            for (int i = 0; i + 1 < y.length; i++) d[i] = (y[i + 1] - y[i]) / (xArray[i + 1] - xArray[i]);
            if (y.length > 1) d[y.length - 1] = d[y.length - 2];
            y = d;
        }
        return y;
    }

    public static double[] twoSidedDerivative(double[] xArray, double[] yArray, int order) {
        double[] y = yArray.clone();
        int n = y.length;
        for (int o = 0; o < order && n > 1; o++) {
            double[] d = new double[n];
            for (int i = 0; i < n; i++) {
                int a = Math.max(i - 1, 0), b = Math.min(i + 1, n - 1);
                d[i] = (y[b] - y[a]) / (xArray[b] - xArray[a]);
            }
            y = d;
        }
        return y;
    }

    public static double[] twoSidedDerivative(double[] xArray, double[] yArray) {
        return twoSidedDerivative(xArray, yArray, 1);
    }

    public static double linearInterpolation(double targetX, double x2, double x1, double y2, double y1) {
        return y1 + (targetX - x1) * (y2 - y1) / (x2 - x1);
    }

    public static double standardDeviationOnInterval(double[] domain, double[] range, double start, double end) {
        return standardDeviation(within(domain, range, start, end));
    }

    private static double[] within(double[] x, double[] data, double startX, double endX) {
        return java.util.stream.IntStream.range(0, x.length).filter(i -> x[i] >= startX && x[i] <= endX)
                .mapToDouble(i -> data[i]).toArray();
    }

    private static int segment(double[] x, double value) {
        int k = 0;
        while (k < x.length - 2 && value > x[k + 1]) k++;
        return k;
    }
}
