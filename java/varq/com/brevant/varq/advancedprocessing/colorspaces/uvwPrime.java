package com.brevant.varq.advancedprocessing.colorspaces;

import com.brevant.varq.advancedprocessing.CIEColor;
import standin.Standin;

/**
 * Stand-in: CIE 1976 UCS chromaticity u', v' and w' = 1 - u' - v', with the hue angle (degrees,
 * 0 to 360) and the saturation 13 |(u', v') - (u'n, v'n)| against the colour's white point.
 */
public class uvwPrime extends ColorSpaceDescriptor {
    private double u, v, hue, saturation;

    public uvwPrime(CIEColor color) {
        Standin.log(this, "<init>", "(Lcom/brevant/varq/advancedprocessing/CIEColor;)V", color);
        ColorOf c = new ColorOf(color);
        double[] uv = ColorOf.uvPrime(c.x, c.y), white = ColorOf.uvPrime(c.xn, c.yn);
        u = uv[0];
        v = uv[1];
        double du = u - white[0], dv = v - white[1];
        hue = (Math.toDegrees(Math.atan2(dv, du)) + 360) % 360;
        saturation = 13 * Math.hypot(du, dv);
    }

    protected uvwPrime() {
        Standin.log(this, "<init>", "()V");
    }

    public double get_uPrime() { return u; }
    public double get_vPrime() { return v; }
    public double get_wPrime() { return 1 - u - v; }
    public double getHue() { return hue; }
    public double getSaturation() { return saturation; }

    public static ColorSpaceValue[] getColorSpaceValues() {
        Standin.log(uvwPrime.class, "getColorSpaceValues", "()[Lcom/brevant/varq/advancedprocessing/colorspaces/ColorSpaceValue;");
        return values("u'", "v'", "w'", "hue", "saturation");
    }
}
