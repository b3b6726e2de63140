package com.brevant.varq.advancedprocessing.colorspaces;

import com.brevant.varq.advancedprocessing.CIEColor;

/** Stand-in: CIE L*a*b* of a colour against its white point, with the hue angle (degrees, 0 to 360) and the chroma. */
public class CIELAB extends ColorSpaceDescriptor {
    private final double l, a, b;

    public CIELAB(CIEColor color) {
        double fx = f(color.getX() / color.getXReference());
        double fy = f(color.getY() / color.getYReference());
        double fz = f(color.getZ() / color.getZReference());
        l = 116 * fy - 16;
        a = 500 * (fx - fy);
        b = 200 * (fy - fz);
    }

    private static double f(double t) {
        double d = 6.0 / 29;
        return t > d * d * d ? Math.cbrt(t) : t / (3 * d * d) + 4.0 / 29;
    }

    public double getLStar() { return l; }
    public double get_aStar() { return a; }
    public double get_bStar() { return b; }
    public double getHue() { return (Math.toDegrees(Math.atan2(b, a)) + 360) % 360; }
    public double getChroma() { return Math.hypot(a, b); }

    public static ColorSpaceValue[] getColorSpaceValues() {
        return values("L*", "a*", "b*", "hue", "chroma");
    }

    @Override
    public String toString() {
        return "L*a*b*(" + l + ", " + a + ", " + b + ")";
    }
}
