package com.brevant.varq.advancedprocessing.colorspaces;

import com.brevant.varq.advancedprocessing.CIEColor;
import standin.Standin;

/** Stand-in: CIE 1960 UCS chromaticity, u = 4X / (X + 15Y + 3Z), v = 6Y / (X + 15Y + 3Z). */
public class CIE1960uv extends ColorSpaceDescriptor {
    private double u, v;

    public CIE1960uv(CIEColor color) {
        Standin.log(this, "<init>", "(Lcom/brevant/varq/advancedprocessing/CIEColor;)V", color);
        ColorOf c = new ColorOf(color);
        double[] uv = ColorOf.uvPrime(c.x, c.y);
        u = uv[0];
        v = uv[1] * 2 / 3;
    }

    protected CIE1960uv() {
        Standin.log(this, "<init>", "()V");
    }

    public double get_u() { return u; }
    public double get_v() { return v; }

    public static ColorSpaceValue[] getColorSpaceValues() {
        Standin.log(CIE1960uv.class, "getColorSpaceValues", "()[Lcom/brevant/varq/advancedprocessing/colorspaces/ColorSpaceValue;");
        return values("u", "v");
    }
}
