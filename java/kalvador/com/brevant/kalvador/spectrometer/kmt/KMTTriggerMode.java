package com.brevant.kalvador.spectrometer.kmt;

import com.brevant.kalvador.constants.ExternalTriggerMode;

/** Stand-in of a KMT spectrometer's trigger mode: a trigger mode of the common codes. */
public class KMTTriggerMode extends ExternalTriggerMode {
    public KMTTriggerMode(int mode) {
        super(mode);
    }
}
