package com.brevant.varq.advancedprocessing.colorspaces;

/** Stand-in: the name of one value that a colour space defines. */
public class ColorSpaceValue {
    private final String name;

    ColorSpaceValue() {
        this("value");
    }

    ColorSpaceValue(String name) {
        this.name = name;
    }

    @Override
    public String toString() {
        return name;
    }
}
