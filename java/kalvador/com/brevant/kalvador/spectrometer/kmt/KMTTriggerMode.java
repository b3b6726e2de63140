package com.brevant.kalvador.spectrometer.kmt;

import com.brevant.kalvador.constants.ExternalTriggerMode;
import standin.Standin;

/** Stand-in of a KMT spectrometer's trigger mode: a trigger mode with the KMT mode codes besides, named
 * by their own texts (other codes by the common ones). */
public class KMTTriggerMode extends ExternalTriggerMode {
    public static final int KMT_TRIGGER_MODE_NORMAL = 0;
    public static final int KMT_TRIGGER_MODE_EXTERNAL = 1;
    public static final int KMT_TRIGGER_MODE_INTERNAL = 2;

    private final int mode;

    public KMTTriggerMode(int mode) {
        super(mode);
        this.mode = mode;
        Standin.record(this, "<init>", "(I)V", mode);
    }

    @Override
    public String toString() {
        switch (mode) {
            case KMT_TRIGGER_MODE_NORMAL: return "KMT normal";
            case KMT_TRIGGER_MODE_EXTERNAL: return "KMT external";
            case KMT_TRIGGER_MODE_INTERNAL: return "KMT internal";
            default: return super.toString();
        }
    }
}
