package com.brevant.varq.advancedprocessing.colorspaces;

/** Stand-in: the base of the colour spaces; the plain descriptor defines no values. */
public class ColorSpaceDescriptor {
    public ColorSpaceDescriptor() {}

    public static ColorSpaceValue[] getColorSpaceValues() {
        return new ColorSpaceValue[0];
    }

    static ColorSpaceValue[] values(String... names) {
        ColorSpaceValue[] out = new ColorSpaceValue[names.length];
        for (int i = 0; i < names.length; i++) out[i] = new ColorSpaceValue(names[i]);
        return out;
    }
}
