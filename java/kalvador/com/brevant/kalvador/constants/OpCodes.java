package com.brevant.kalvador.constants;

/** Stand-in of the command bytes of the spectrometers' USB protocol. */
public class OpCodes {
    public static final byte OP_INIT = 0x10;
    public static final byte OP_ITIME = 0x11;
    public static final byte OP_STROBE = 0x12;
    public static final byte OP_POWERDOWN = 0x13;
    public static final byte OP_GETINFO = 0x14;
    public static final byte OP_PUTINFO = 0x15;
    public static final byte OP_REQUESTSPEC = 0x16;
    public static final byte OP_SETTRIGMODE = 0x17;
    public static final byte OP_PLUGINCOUNT = 0x18;
    public static final byte OP_PLUGIN = 0x19;
    public static final byte OP_PLUGINDETECT = 0x1A;
    public static final byte OP_STOPSPEC = 0x1B;
    public static final byte OP_STATUS = 0x1C;
    public static final byte OP_I2CREAD = 0x30;
    public static final byte OP_I2CWRITE = 0x31;
    public static final byte OP_SPIREAD = 0x32;
    public static final byte OP_SPIWRITE = 0x33;
    public static final byte OP_FPGAWRITE = 0x34;
    public static final byte OP_FPGAREAD = 0x35;
    public static final byte OP_READTEMP = 0x36;
    public static final byte OP_GETIRCAL = 0x37;
    public static final byte OP_SETIRCAL = 0x38;
    public static final byte OP_PSOCREAD = 0x48;
    public static final byte OP_PSOCREAD_LTF = 0x49;
    public static final byte OP_PSOCWRITE = 0x4A;
    public static final byte OP_PSOCWRITE_LTF = 0x4B;
    public static final byte OP_IRTE = 0x4C;
    public static final byte OP_HIGHGAIN = 0x4D;
    public static final byte OP_FANON = 0x4E;
    public static final byte OP_DACINIT = 0x4F;
    public static final byte OP_DACREAD = 0x50;
    public static final byte OP_DACWRITE = 0x51;
    public static final byte OP_ADCRATE = 0x52;
    public static final byte OP_SETMCLK_ADC = 0x70;
    public static final byte OP_SETMCLK_6000 = 0x71;
    public static final byte OP_FANENABLE_JX = 0x72;
    public static final byte OP_TECENABLE_JX = 0x73;
    public static final byte OP_READTEC_JX = 0x74;
    public static final byte OP_TECSETTEMP_JX = 0x75;
    public static final byte OP_SETCHANNEL = 0x76;
    public static final byte OP_CONTSTROBE = 0x77;
    public static final byte OP_RQ730_GETTEMP = (byte) 0xA0;
    public static final byte OP_RQ730_SETLEDMODE = (byte) 0xA1;
    public static final byte OP_RQ730_PUTINFO = (byte) 0xA2;
    public static final byte OP_RQ730_GETINFO = (byte) 0xA3;
    public static final byte OP_RQ730_SETDAVALUE = (byte) 0xA4;
    public static final byte OP_RQ730_LOADINFO = (byte) 0xA5;
    public static final byte OP_RQ730_SAVEINFO = (byte) 0xA6;
    public static final byte OP_D2SETR = (byte) 0xB4;
    public static final byte OP_D2WRITEDCP = (byte) 0xB5;
    public static final byte OP_D2READR = (byte) 0xB6;
    public static final byte OP_BADPIX_READ = (byte) 0xC8;
    public static final byte OP_BADPIX_WRITE = (byte) 0xC9;
    public static final byte OP_QIV_GET_NUMBER_OF_CHANNELS = (byte) 0xCA;
    public static final byte OP_QIV_SET_SELECTED_CHANNEL = (byte) 0xCB;
    public static final byte OP_QUERY_PIXEL_INFO = (byte) 0xCC;
    public static final byte OP_QIV_READ_INFO_SLOT = (byte) 0xCD;
    public static final byte SYNCH_BYTE = (byte) 0xF5;

    public OpCodes() {}
}
