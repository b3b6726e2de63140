package com.brevant.varq.numericalmethods;

/** Stand-in: a complex number; the arithmetic answers new numbers, the setters change this one. */
public class ComplexNumber {
    private double re, im;
    private int bitPatterns;

    public ComplexNumber() {}

    public ComplexNumber(double r, double i) {
        re = r;
        im = i;
    }

    public void setEqualTo(double r, double i) {
        re = r;
        im = i;
    }

    public void setEqualTo(ComplexNumber c) { setEqualTo(c.re, c.im); }
    public ComplexNumber add(double r, double i) { return new ComplexNumber(re + r, im + i); }
    public ComplexNumber add(ComplexNumber c) { return add(c.re, c.im); }
    public ComplexNumber subtract(double r, double i) { return new ComplexNumber(re - r, im - i); }
    public ComplexNumber subtract(ComplexNumber c) { return subtract(c.re, c.im); }
    public ComplexNumber multiply(double r, double i) { return new ComplexNumber(re * r - im * i, re * i + im * r); }
    public ComplexNumber multiply(ComplexNumber c) { return multiply(c.re, c.im); }
    public double getMagnitude() { return Math.hypot(re, im); }
    public double getPhase() { return Math.atan2(im, re); }

    public ComplexNumber divideBy(double r, double i) {
        double d = r * r + i * i;
        if (d == 0) throw new ArithmeticException("division by zero");
        return new ComplexNumber((re * r + im * i) / d, (im * r - re * i) / d);
    }

    public ComplexNumber divideBy(ComplexNumber c) { return divideBy(c.re, c.im); }
    public ComplexNumber conjugate() { return new ComplexNumber(re, -im); }
    public void setBitPatterns(int bp) { bitPatterns = bp; }
    public void toStdOut() { System.out.println(this); }

    @Override
    public String toString() {
        return re + (im < 0 ? " - " : " + ") + Math.abs(im) + "i";
    }
}
