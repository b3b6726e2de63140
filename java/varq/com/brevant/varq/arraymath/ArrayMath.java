package com.brevant.varq.arraymath;

import java.util.function.DoubleBinaryOperator;

/** Stand-in: element-wise arithmetic; arrays of different lengths are refused. */
public class ArrayMath {
    public ArrayMath() {}

    public static double[] clipArray(double[] inputArray, double minimumValue, double maximumValue) {
        double[] out = new double[inputArray.length];
        for (int i = 0; i < out.length; i++) out[i] = Math.max(minimumValue, Math.min(maximumValue, inputArray[i]));
        return out;
    }

    private static double[] each(double[] a, double[] b, DoubleBinaryOperator op) {
        if (a.length != b.length) throw new IllegalArgumentException("arrays of different lengths");
        double[] out = new double[a.length];
        for (int i = 0; i < out.length; i++) out[i] = op.applyAsDouble(a[i], b[i]);
        return out;
    }

    private static double[] each(double[] a, double num, DoubleBinaryOperator op) {
        double[] out = new double[a.length];
        for (int i = 0; i < out.length; i++) out[i] = op.applyAsDouble(a[i], num);
        return out;
    }

    public static double[] multiplyArray(double[] a, double[] b) { return each(a, b, (x, y) -> x * y); }
    public static double[] addArray(double[] a, double[] b) { return each(a, b, Double::sum); }
    public static double[] subtractArray(double[] a, double[] b) { return each(a, b, (x, y) -> x - y); }
    public static double[] divideArray(double[] a, double[] b) { return each(a, b, (x, y) -> x / y); }
    public static double[] multiplyConstant(double[] a, double num) { return each(a, num, (x, y) -> x * y); }
    public static double[] addConstant(double[] a, double num) { return each(a, num, Double::sum); }
    public static double[] subtractConstant(double[] a, double num) { return each(a, num, (x, y) -> x - y); }
    public static double[] divideConstant(double[] a, double num) { return each(a, num, (x, y) -> x / y); }
    public static double[] log10Array(double[] a) { return each(a, 0, (x, y) -> Math.log10(x)); }
}
