package com.brevant.harrowel;

/** The standard 7-byte endpoint descriptor; the endpoint address is held as a short. */
public class USBEndpointDescriptor extends USBCommonDescriptor {
    private short bEndpointAddress;
    private byte bmAttributes;
    private short wMaxPacketSize;
    private byte bInterval;

    public USBEndpointDescriptor() {
    }

    public USBEndpointDescriptor(byte length, byte descriptorType, short endpointAddress, byte attributes,
            short maxPacketSize, byte interval) {
        bLength = length;
        bDescriptorType = descriptorType;
        bEndpointAddress = endpointAddress;
        bmAttributes = attributes;
        wMaxPacketSize = maxPacketSize;
        bInterval = interval;
    }

    public short getEndpointAddress() { return bEndpointAddress; }
    public byte getAttributes() { return bmAttributes; }
    public short getMaxPacketSize() { return wMaxPacketSize; }
    public byte getInterval() { return bInterval; }

    public void setLength(byte length) { bLength = length; }
    public void setDescriptorType(byte descriptorType) { bDescriptorType = descriptorType; }
    public void setEndpointAddress(short endpointAddress) { bEndpointAddress = endpointAddress; }
    public void setAttributes(byte attributes) { bmAttributes = attributes; }
    public void setMaxPacketSize(short maxPacketSize) { wMaxPacketSize = maxPacketSize; }
    public void setInterval(byte interval) { bInterval = interval; }

    @Override
    public String toString() {
        return String.format("USBEndpointDescriptor[length=%d, type=%d, address=%02x, attributes=%02x, maxPacketSize=%d, interval=%d]",
                bLength & 0xFF, bDescriptorType & 0xFF, bEndpointAddress & 0xFFFF, bmAttributes & 0xFF,
                wMaxPacketSize & 0xFFFF, bInterval & 0xFF);
    }
}
