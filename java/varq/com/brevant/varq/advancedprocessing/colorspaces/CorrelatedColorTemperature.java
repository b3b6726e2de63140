package com.brevant.varq.advancedprocessing.colorspaces;

import com.brevant.varq.advancedprocessing.CIEColor;
import standin.Standin;

/**
 * Stand-in: the correlated colour temperature of a colour's chromaticity by McCamy's formula,
 * n = (x - 0.3320) / (0.1858 - y), CCT = 449 n^3 + 3525 n^2 + 6823.3 n + 5520.33 (within a few
 * kelvin from about 2000 K to 12500 K near the Planckian locus).
 */
public class CorrelatedColorTemperature extends ColorSpaceDescriptor {
    private double cct;

    public CorrelatedColorTemperature(CIEColor color) {
        Standin.log(this, "<init>", "(Lcom/brevant/varq/advancedprocessing/CIEColor;)V", color);
        cct = mcCamy(new ColorOf(color));
    }

    protected CorrelatedColorTemperature() {
        Standin.log(this, "<init>", "()V");
    }

    public double getCorrelatedColorTemperature() { return cct; }

    public static double computeCorrelatedColorTemperature(CIEColor color) {
        Standin.log(CorrelatedColorTemperature.class, "computeCorrelatedColorTemperature",
            "(Lcom/brevant/varq/advancedprocessing/CIEColor;)D", color);
        return mcCamy(new ColorOf(color));
    }

    private static double mcCamy(ColorOf c) {
        double n = (c.x - 0.3320) / (0.1858 - c.y);
        return ((449 * n + 3525) * n + 6823.3) * n + 5520.33;
    }

    public static ColorSpaceValue[] getColorSpaceValues() {
        Standin.log(CorrelatedColorTemperature.class, "getColorSpaceValues",
            "()[Lcom/brevant/varq/advancedprocessing/colorspaces/ColorSpaceValue;");
        return values("correlated colour temperature");
    }
}
