package com.brevant.kalvador.constants;

/** Stand-in of a spectrometer's trigger mode: one of the mode codes below. */
public class ExternalTriggerMode {
    public static final int EXTERNAL_TRIGGER_NORMAL = 0;
    public static final int EXTERNAL_TRIGGER_SOFTWARE = 1;
    public static final int EXTERNAL_TRIGGER_SYNCHRONIZATION = 2;
    public static final int EXTERNAL_TRIGGER_HARDWARE = 3;
    public static final int TRIGGER_SINGLE_SHOT = 4;
    public static final int SELF_TRIGGER_NORMAL = 16;
    public static final int SELF_TRIGGER_SOFTWARE = 17;
    public static final int SELF_TRIGGER_SYNCHRONIZATION = 18;
    public static final int SELF_TRIGGER_HARDWARE = 19;

    private final int mode;

    public ExternalTriggerMode(int mode) {
        this.mode = mode;
    }

    public int getExternalTriggerMode() { return mode; }
    public int getExternalTriggerNormal() { return EXTERNAL_TRIGGER_NORMAL; }
    public int getExternalTriggerSoftware() { return EXTERNAL_TRIGGER_SOFTWARE; }
    public int getExternalTriggerSynchronization() { return EXTERNAL_TRIGGER_SYNCHRONIZATION; }
    public int getExternalTriggerHardware() { return EXTERNAL_TRIGGER_HARDWARE; }
    public int getTriggerInternalSingleShot() { return TRIGGER_SINGLE_SHOT; }
    public int getSelfTriggerNormal() { return SELF_TRIGGER_NORMAL; }
    public int getSelfTriggerSoftware() { return SELF_TRIGGER_SOFTWARE; }
    public int getSelfTriggerSynchronization() { return SELF_TRIGGER_SYNCHRONIZATION; }
    public int getSelfTriggerHardware() { return SELF_TRIGGER_HARDWARE; }

    @Override
    public String toString() {
        switch (mode) {
            case EXTERNAL_TRIGGER_NORMAL: return "Normal";
            case EXTERNAL_TRIGGER_SOFTWARE: return "External software trigger";
            case EXTERNAL_TRIGGER_SYNCHRONIZATION: return "External synchronization";
            case EXTERNAL_TRIGGER_HARDWARE: return "External hardware trigger";
            case TRIGGER_SINGLE_SHOT: return "Internal single shot";
            case SELF_TRIGGER_NORMAL: return "Self trigger, normal";
            case SELF_TRIGGER_SOFTWARE: return "Self trigger, software";
            case SELF_TRIGGER_SYNCHRONIZATION: return "Self trigger, synchronization";
            case SELF_TRIGGER_HARDWARE: return "Self trigger, hardware";
            default: return "Unknown trigger mode " + mode;
        }
    }
}
