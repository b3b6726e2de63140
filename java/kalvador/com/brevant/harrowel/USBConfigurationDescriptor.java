package com.brevant.harrowel;

/** The standard 9-byte configuration descriptor. */
public class USBConfigurationDescriptor extends USBCommonDescriptor {
    private short wTotalLength;
    private byte bNumInterfaces;
    private byte bConfigurationValue;
    private byte iConfiguration;
    private byte bmAttributes;
    private byte MaxPower;

    public USBConfigurationDescriptor() {
    }

    USBConfigurationDescriptor(byte[] d) {
        super(d, 0);
        wTotalLength = word(d, 2);
        bNumInterfaces = d[4];
        bConfigurationValue = d[5];
        iConfiguration = d[6];
        bmAttributes = d[7];
        MaxPower = d[8];
    }

    public short getTotalLength() { return wTotalLength; }
    public byte getNumInterfaces() { return bNumInterfaces; }
    public byte getConfigurationValue() { return bConfigurationValue; }
    public byte getConfiguration() { return iConfiguration; }
    public byte getAttributes() { return bmAttributes; }
    public byte getMaxPower() { return MaxPower; }

    @Override
    public String toString() {
        return String.format("USBConfigurationDescriptor[totalLength=%d, interfaces=%d, value=%d, attributes=%02x, maxPower=%d]",
                wTotalLength & 0xFFFF, bNumInterfaces & 0xFF, bConfigurationValue & 0xFF, bmAttributes & 0xFF,
                MaxPower & 0xFF);
    }
}
