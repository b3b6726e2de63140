package com.brevant.varq.advancedprocessing.colorspaces;

import com.brevant.varq.advancedprocessing.CIEColor;

/** Stand-in: chromaticity coordinates x, y, z. */
public class xyz_Color extends ColorSpaceDescriptor {
    private final double x, y, z;

    public xyz_Color(XYZColor that) {
        x = that.getLittleX();
        y = that.getLittleY();
        z = that.getLittleZ();
    }

    public xyz_Color(CIEColor that) {
        this((XYZColor) that);
    }

    public double get_x() { return x; }
    public double get_y() { return y; }
    public double get_z() { return z; }

    public static ColorSpaceValue[] getColorSpaceValues() {
        return values("x", "y", "z");
    }
}
