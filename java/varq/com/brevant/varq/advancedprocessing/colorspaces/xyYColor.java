package com.brevant.varq.advancedprocessing.colorspaces;

import com.brevant.varq.advancedprocessing.CIEColor;

/** Stand-in: a colour given by its chromaticity x, y and luminance Y. */
public class xyYColor extends XYZColor {
    public xyYColor(double little_x, double little_y, double bigY) {
        super(little_x * bigY / little_y, bigY, (1 - little_x - little_y) * bigY / little_y);
    }

    public xyYColor(XYZColor that) {
        super(that.getX(), that.getY(), that.getZ());
    }

    public xyYColor(CIEColor that) {
        super(that);
    }

    public static ColorSpaceValue[] getColorSpaceValues() {
        return values("x", "y", "Y");
    }
}
