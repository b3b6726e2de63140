package com.brevant.kalvador.spectrometer.kw6000plus;

import com.brevant.kalvador.constants.ExternalTriggerMode;
import standin.Standin;

/**
 * Stand-in of the KW6000Plus trigger modes: a trigger mode of one code, and the model's five mode
 * values. The values are not final, so that a test can change one and see which objects read it.
 */
public class KW6000PlusTriggerMode extends ExternalTriggerMode {
    public static int KW6KP_TRIGGER_MODE_NORMAL = 0;
    public static int KW6KP_TRIGGER_MODE_SOFTWARE = 1;
    public static int KW6KP_TRIGGER_MODE_LEVEL = 2;
    public static int KW6KP_TRIGGER_MODE_SYNC = 3;
    public static int KW6KP_TRIGGER_MODE_EDGE = 4;

    public KW6000PlusTriggerMode(int mode) {
        super(mode);
        Standin.record(this, "<init>", "(I)V", mode);
    }

    @Override
    public String toString() {
        return "KW6000Plus trigger mode " + getExternalTriggerMode();
    }
}
