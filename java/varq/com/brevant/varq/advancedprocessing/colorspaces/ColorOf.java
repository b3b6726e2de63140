package com.brevant.varq.advancedprocessing.colorspaces;

import com.brevant.varq.advancedprocessing.CIEColor;

/** The chromaticities of a colour and of its white point, the common ground of the colour spaces. */
final class ColorOf {
    final CIEColor color;
    final double x, y, bigY, xn, yn, bigYn;
    final double bigX, bigZ, bigXn, bigZn;

    ColorOf(CIEColor color) {
        if (color == null) throw new IllegalArgumentException("no colour given");
        this.color = color;
        bigX = color.getX();
        bigY = color.getY();
        bigZ = color.getZ();
        bigXn = color.getXReference();
        bigYn = color.getYReference();
        bigZn = color.getZReference();
        double sum = bigX + bigY + bigZ, sumN = bigXn + bigYn + bigZn;
        if (!(sum > 0) || !(sumN > 0)) throw new IllegalArgumentException("a colour without light has no chromaticity");
        x = bigX / sum;
        y = bigY / sum;
        xn = bigXn / sumN;
        yn = bigYn / sumN;
    }

    /** CIE 1976 u' and v' of chromaticity (x, y). */
    static double[] uvPrime(double x, double y) {
        double d = -2 * x + 12 * y + 3;
        return new double[] {4 * x / d, 9 * y / d};
    }

    /** Whether the colour was computed with the 10 degree observer. */
    boolean tenDegreeObserver() {
        return color.getObserver() != null && String.valueOf(color.getObserver().getShortDescription()).contains("10 degree");
    }
}
