package com.brevant.varq.advancedprocessing.colorspaces;

import com.brevant.varq.advancedprocessing.CIEColor;

/** Stand-in: tristimulus values X, Y, Z and the chromaticity coordinates derived from them. */
public class XYZColor extends ColorSpaceDescriptor {
    protected double x, y, z;

    public XYZColor(double newX, double newY, double newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    public XYZColor(CIEColor that) {
        this(that.getX(), that.getY(), that.getZ());
    }

    public double getX() { return x; }
    public double getY() { return y; }
    public double getZ() { return z; }

    public double getColorDifference(XYZColor that) {
        return Math.sqrt(sq(x - that.x) + sq(y - that.y) + sq(z - that.z));
    }

    public double getLittleX() { return x / (x + y + z); }
    public double getLittleY() { return y / (x + y + z); }
    public double getLittleZ() { return z / (x + y + z); }

    /** Takes the white point of `that` as this colour. */
    public void makeReference(CIEColor that) {
        x = that.getXReference();
        y = that.getYReference();
        z = that.getZReference();
    }

    @Override
    public String toString() {
        return "XYZ(" + x + ", " + y + ", " + z + ")";
    }

    public static ColorSpaceValue[] getColorSpaceValues() {
        return values("X", "Y", "Z");
    }

    private static double sq(double v) {
        return v * v;
    }
}
