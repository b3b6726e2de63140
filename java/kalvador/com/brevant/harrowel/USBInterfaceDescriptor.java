package com.brevant.harrowel;

/** The standard 9-byte interface descriptor. */
public class USBInterfaceDescriptor extends USBCommonDescriptor {
    private byte bInterfaceNumber;
    private byte bAlternateSetting;
    private byte bNumEndpoints;
    private byte bInterfaceClass;
    private byte bInterfaceSubClass;
    private byte bInterfaceProtocol;
    private byte iInterface;

    public USBInterfaceDescriptor() {
    }

    USBInterfaceDescriptor(byte[] d, int offset) {
        super(d, offset);
        bInterfaceNumber = d[offset + 2];
        bAlternateSetting = d[offset + 3];
        bNumEndpoints = d[offset + 4];
        bInterfaceClass = d[offset + 5];
        bInterfaceSubClass = d[offset + 6];
        bInterfaceProtocol = d[offset + 7];
        iInterface = d[offset + 8];
    }

    public byte getInterfaceNumber() { return bInterfaceNumber; }
    public byte getAlternateSetting() { return bAlternateSetting; }
    public byte getNumEndpoints() { return bNumEndpoints; }
    public byte getInterfaceClass() { return bInterfaceClass; }
    public byte getInterfaceSubClass() { return bInterfaceSubClass; }
    public byte getInterfaceProtocol() { return bInterfaceProtocol; }
    public byte getInterface() { return iInterface; }

    @Override
    public String toString() {
        return String.format("USBInterfaceDescriptor[number=%d, alternate=%d, endpoints=%d, class=%d]",
                bInterfaceNumber & 0xFF, bAlternateSetting & 0xFF, bNumEndpoints & 0xFF, bInterfaceClass & 0xFF);
    }
}
