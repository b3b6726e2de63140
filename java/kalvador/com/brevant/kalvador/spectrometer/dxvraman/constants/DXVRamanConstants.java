package com.brevant.kalvador.spectrometer.dxvraman.constants;

/**
 * Stand-in of the Raman module's constants. Values of its own; the operation codes from 0x80 up,
 * the 'not applicable' modes and some error codes are negative as Java bytes and shorts.
 */
public class DXVRamanConstants {
    public static final byte DEFAULT_SCHEMA_NUMBER = 1;
    public static final byte OP_GET_CCDTEMP = (byte) 0x70;
    public static final byte OP_SET_CCDTEMP = (byte) 0x71;
    public static final byte OP_GET_CALIBRATION = (byte) 0x72;
    public static final byte OP_SET_CALIBRATION = (byte) 0x73;
    public static final byte OP_OPEN_SHUTTER = (byte) 0x74;
    public static final byte OP_CLOSE_SHUTTER = (byte) 0x75;
    public static final byte OP_GET_EXPOSURETIME = (byte) 0x76;
    public static final byte OP_SET_EXPOSURETIME = (byte) 0x77;
    public static final byte OP_START_EXPOSURE = (byte) 0x78;
    public static final byte OP_QUERY_EXPOSURE = (byte) 0x79;
    public static final byte OP_END_EXPOSURE = (byte) 0x7A;
    public static final byte OP_GET_EXPOSURE = (byte) 0x7B;
    public static final byte OP_GET_RECONSTRUCTION = (byte) 0x7C;
    public static final byte OP_SET_RECONSTRUCTION = (byte) 0x7D;
    public static final byte OP_GET_LASTERROR = (byte) 0x7E;
    public static final byte OP_GET_MODELNUMBER = (byte) 0x7F;
    public static final byte OP_SET_MODELNUMBER = (byte) 0x80;
    public static final byte OP_GET_SERIALNUMBER = (byte) 0x81;
    public static final byte OP_SET_SERIALNUMBER = (byte) 0x82;
    public static final byte OP_GET_INFO = (byte) 0x83;
    public static final byte OP_UPDATE_FX2 = (byte) 0x84;
    public static final byte OP_UPDATE_DSP = (byte) 0x85;
    public static final byte OP_UPDATE_FPGA = (byte) 0x86;
    public static final byte OP_DUMP_RAM = (byte) 0x87;
    public static final byte OP_GET_CLOCKRATE = (byte) 0x88;
    public static final byte OP_SET_CLOCKRATE = (byte) 0x89;
    public static final byte OP_GET_PIXELMODE = (byte) 0x8A;
    public static final byte OP_SET_PIXELMODE = (byte) 0x8B;
    public static final byte OP_RESET = (byte) 0x8C;
    public static final byte OP_GET_LASER = (byte) 0x8D;
    public static final byte OP_SET_LASER = (byte) 0x8E;
    public static final byte OP_GET_LASERTEMPINFO = (byte) 0x8F;
    public static final byte OP_SET_LASERTEMPINFO = (byte) 0x90;
    public static final byte OP_GET_LASERPOWERINFO = (byte) 0x91;
    public static final byte OP_SET_LASERPOWERINFO = (byte) 0x92;
    public static final byte OP_GET_IOCONFIG = (byte) 0x93;
    public static final byte OP_SET_IOCONFIG = (byte) 0x94;
    public static final byte OP_GET_IOVALUE = (byte) 0x95;
    public static final byte OP_SET_IOVALUE = (byte) 0x96;
    public static final byte OP_GET_AFEPARAMS = (byte) 0x97;
    public static final byte OP_SET_AFEPARAMS = (byte) 0x98;
    public static final byte SHUTTER_STATE_CLOSE = 0;
    public static final byte SHUTTER_STATE_OPEN = 1;
    public static final byte SHUTTER_STATE_CURRENT = 2;
    public static final byte EXPOSURE_TYPE_NONE = 0;
    public static final byte EXPOSURE_TYPE_LIGHT = 1;
    public static final byte EXPOSURE_TYPE_DARK = 2;
    public static final byte EXPOSURE_TYPE_REFERENCE = 3;
    public static final byte TRANSFORM_ALGORITHM_HADAMARD = 1;
    public static final byte CLOCK_FREQUENCY_NA = -1;
    public static final byte CLOCK_FREQUENCY_DEFAULT = 0;
    public static final byte CLOCK_FREQUENCY_150KHZ = 1;
    public static final byte CLOCK_FREQUENCY_300KHZ = 2;
    public static final byte CLOCK_FREQUENCY_500KHZ = 3;
    public static final byte CLOCK_FREQUENCY_1000KHZ = 4;
    public static final byte PIXEL_MODE_NA = -1;
    public static final byte PIXEL_MODE_FULL_WELL = 0;
    public static final byte PIXEL_MODE_DARK_CURRENT = 1;
    public static final byte PIXEL_MODE_LINE_BINNING = 2;
    public static final short ERROR_CODE_NONE = (short) 0x0000;
    public static final short ERROR_CODE_MEMORY = (short) 0x0100;
    public static final short ERROR_CODE_IO = (short) 0x0200;
    public static final short ERROR_CODE_INTERRUPT = (short) 0x0300;
    public static final short ERROR_CODE_TIMER = (short) 0x0400;
    public static final short ERROR_CODE_I2C = (short) 0x0500;
    public static final short ERROR_CODE_ADC = (short) 0x0600;
    public static final short ERROR_CODE_AFE = (short) 0x0700;
    public static final short ERROR_CODE_EEPROM_DSP = (short) 0x0800;
    public static final short ERROR_CODE_EEPROM_USB = (short) 0x0900;
    public static final short ERROR_CODE_USB_CONTROLLER = (short) 0x0A00;
    public static final short ERROR_CODE_VOLTAGE = (short) 0x0B00;
    public static final short ERROR_CODE_USB_COMMAND = (short) 0x0C00;
    public static final short ERROR_CODE_NON_SPECIFIC = (short) 0x0D00;
    public static final short ERROR_CODE_CALIBRATION = (short) 0x0E00;
    public static final short ERROR_CODE_FPGA = (short) 0xF000;
    public static final short ERROR_TYPE_NONE = 0;
    public static final short ERROR_TYPE_READ_WRITE_FAILURE = 1;
    public static final short ERROR_TYPE_INVALID_ADDRESS = 2;
    public static final short ERROR_TYPE_INVALID_PARAMETER = 3;
    public static final short ERROR_TYPE_INVALID_STATE = 4;
    public static final short ERROR_TYPE_ALLOCATION = 5;
    public static final short ERROR_TYPE_LIMIT = 6;
    public static final short ERROR_TYPE_TEST_FAILURE = 7;
    public static final short ERROR_TYPE_NON_SPECIFIC = (short) 0xFFFF;
    public static final int PACKET_SIZE = 512;
    public static final int PIXELS_PER_MASK_ELEMENT = 8;
    public static final int RECONSTRUCTION_DEPTH = 4;

    public DXVRamanConstants() {}
}
