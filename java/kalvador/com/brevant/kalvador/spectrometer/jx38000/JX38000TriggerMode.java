package com.brevant.kalvador.spectrometer.jx38000;

import com.brevant.kalvador.constants.ExternalTriggerMode;
import standin.Standin;

/**
 * Stand-in of the JX38000 trigger modes: a trigger mode of one code, and the model's four mode
 * values. The values are not final, so that a test can change one and see which objects read it.
 */
public class JX38000TriggerMode extends ExternalTriggerMode {
    public static int JX38000_TRIGGER_MODE_NORMAL = 0;
    public static int JX38000_TRIGGER_MODE_LEVEL = 1;
    public static int JX38000_TRIGGER_MODE_SYNC = 2;
    public static int JX38000_TRIGGER_MODE_EDGE = 3;

    public JX38000TriggerMode(int mode) {
        super(mode);
        Standin.record(this, "<init>", "(I)V", mode);
    }

    @Override
    public String toString() {
        return "JX38000 trigger mode " + getExternalTriggerMode();
    }
}
