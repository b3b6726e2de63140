package com.brevant.varq.api;

import com.brevant.varq.advancedprocessing.CIEColor;
import com.brevant.varq.advancedprocessing.colorspaces.CIELAB;
import com.brevant.varq.advancedprocessing.colorspaces.XYZColor;

/** Stand-in: the entry class, a factory of colour spaces. */
public class Varq {
    public Varq() {}

    public CIELAB createCIELAB(CIEColor color) {
        return new CIELAB(color);
    }

    public XYZColor createXYZColor(CIEColor color) {
        return new XYZColor(color);
    }
}
