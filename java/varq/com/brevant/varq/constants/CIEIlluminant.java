package com.brevant.varq.constants;

/** Stand-in: a standard illuminant with the reference of its source. */
public class CIEIlluminant extends Illuminant {
    private final String reference;

    public CIEIlluminant(double[] wl, double[] val, String shortDescOrLocalizer, String longDescOrLocalizer,
                         String sourceReference) {
        super(wl, val, shortDescOrLocalizer, longDescOrLocalizer);
        reference = sourceReference;
    }

    public String getReference() { return reference; }
}
