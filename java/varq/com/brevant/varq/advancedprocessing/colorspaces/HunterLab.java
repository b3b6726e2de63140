package com.brevant.varq.advancedprocessing.colorspaces;

import com.brevant.varq.advancedprocessing.CIEColor;
import standin.Standin;

/**
 * Stand-in: Hunter L, a, b against the colour's white point (scaled to Yn = 100):
 * L = 100 sqrt(Y/Yn), a = Ka (X/Xn - Y/Yn) / sqrt(Y/Yn), b = Kb (Y/Yn - Z/Zn) / sqrt(Y/Yn),
 * with Ka = 175/198.04 (Xn + Yn) and Kb = 70/218.11 (Yn + Zn).
 */
public class HunterLab extends ColorSpaceDescriptor {
    private double l, a, b;

    public HunterLab(CIEColor color) {
        Standin.log(this, "<init>", "(Lcom/brevant/varq/advancedprocessing/CIEColor;)V", color);
        ColorOf c = new ColorOf(color);
        double scale = 100 / c.bigYn;
        double xn = c.bigXn * scale, zn = c.bigZn * scale;
        double ka = 175 / 198.04 * (xn + 100), kb = 70 / 218.11 * (100 + zn);
        double fx = c.bigX / c.bigXn, fy = c.bigY / c.bigYn, fz = c.bigZ / c.bigZn;
        l = 100 * Math.sqrt(fy);
        a = fy > 0 ? ka * (fx - fy) / Math.sqrt(fy) : 0;
        b = fy > 0 ? kb * (fy - fz) / Math.sqrt(fy) : 0;
    }

    protected HunterLab() {
        Standin.log(this, "<init>", "()V");
    }

    public double get_L() { return l; }
    public double get_a() { return a; }
    public double get_b() { return b; }

    public static ColorSpaceValue[] getColorSpaceValues() {
        Standin.log(HunterLab.class, "getColorSpaceValues", "()[Lcom/brevant/varq/advancedprocessing/colorspaces/ColorSpaceValue;");
        return values("L", "a", "b");
    }
}
