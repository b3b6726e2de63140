package com.brevant.harrowel;

/** The standard 18-byte device descriptor. */
public class USBDeviceDescriptor extends USBCommonDescriptor {
    private short bcdUSB;
    private byte bDeviceClass;
    private byte bDeviceSubClass;
    private byte bDeviceProtocol;
    private short bMaxPacketSize0;
    private short idVendor;
    private short idProduct;
    private short bcdDevice;
    private byte iManufacturer;
    private byte iProduct;
    private byte iSerialNumber;
    private byte bNumConfigurations;

    public USBDeviceDescriptor() {
    }

    USBDeviceDescriptor(byte[] d) {
        super(d, 0);
        bcdUSB = word(d, 2);
        bDeviceClass = d[4];
        bDeviceSubClass = d[5];
        bDeviceProtocol = d[6];
        bMaxPacketSize0 = (short) (d[7] & 0xFF);
        idVendor = word(d, 8);
        idProduct = word(d, 10);
        bcdDevice = word(d, 12);
        iManufacturer = d[14];
        iProduct = d[15];
        iSerialNumber = d[16];
        bNumConfigurations = d[17];
    }

    public short getbcdUSB() { return bcdUSB; }
    public byte getDeviceClass() { return bDeviceClass; }
    public byte getDeviceSubClass() { return bDeviceSubClass; }
    public byte getDeviceProtocol() { return bDeviceProtocol; }
    public short getMaxPacketSize0() { return bMaxPacketSize0; }
    public short getVendorID() { return idVendor; }
    public short getProductID() { return idProduct; }
    public short getbcdDevice() { return bcdDevice; }
    public byte getManufacturer() { return iManufacturer; }
    public byte getProduct() { return iProduct; }
    public byte getSerialNumber() { return iSerialNumber; }
    public byte getNumConfigurations() { return bNumConfigurations; }

    @Override
    public String toString() {
        return String.format("USBDeviceDescriptor[bcdUSB=%04x, class=%d, vendor=%04x, product=%04x, bcdDevice=%04x, configurations=%d]",
                bcdUSB & 0xFFFF, bDeviceClass & 0xFF, idVendor & 0xFFFF, idProduct & 0xFFFF, bcdDevice & 0xFFFF,
                bNumConfigurations & 0xFF);
    }
}
