package com.brevant.varq.advancedprocessing.colorspaces;

import com.brevant.varq.advancedprocessing.CIEColor;
import standin.Standin;

/**
 * Stand-in: CIE whiteness W = Y + 800 (xn - x) + 1700 (yn - y) and tint
 * T = 1000 (xn - x) - 650 (yn - y), with 900 in place of 1000 for the 10 degree observer; (xn, yn)
 * is the colour's white point.
 */
public class CIEWhitenessTint extends ColorSpaceDescriptor {
    private double whiteness, tint;

    public CIEWhitenessTint(CIEColor sample) {
        Standin.log(this, "<init>", "(Lcom/brevant/varq/advancedprocessing/CIEColor;)V", sample);
        ColorOf c = new ColorOf(sample);
        double dx = c.xn - c.x, dy = c.yn - c.y;
        whiteness = c.bigY * 100 / c.bigYn + 800 * dx + 1700 * dy;
        tint = (c.tenDegreeObserver() ? 900 : 1000) * dx - 650 * dy;
    }

    protected CIEWhitenessTint() {
        Standin.log(this, "<init>", "()V");
    }

    public double getCIEWhiteness() { return whiteness; }
    public double getCIETint() { return tint; }

    public static ColorSpaceValue[] getColorSpaceValues() {
        Standin.log(CIEWhitenessTint.class, "getColorSpaceValues", "()[Lcom/brevant/varq/advancedprocessing/colorspaces/ColorSpaceValue;");
        return values("whiteness", "tint");
    }
}
