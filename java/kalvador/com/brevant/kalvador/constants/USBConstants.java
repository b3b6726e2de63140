package com.brevant.kalvador.constants;

/** Stand-in of the spectrometers' USB endpoint numbers (an IN endpoint has its high bit set). */
public class USBConstants {
    public static final int EP_DATA_OUT = 0x01;
    public static final int EP_HIGH_SPEED_IN_1 = 0x82;
    public static final int EP_HIGH_SPEED_IN_2 = 0x86;
    public static final int EP_DATA_IN = 0x81;

    public USBConstants() {}
}
