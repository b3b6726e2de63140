package com.brevant.harrowel;

/**
 * The two fields that every USB descriptor starts with. Descriptors hold their fields as Java
 * stores them, signed: callers mask bytes with 0xFF and shorts with 0xFFFF.
 */
public class USBCommonDescriptor {
    protected byte bLength;
    protected byte bDescriptorType;

    public USBCommonDescriptor() {
    }

    /** Reads the first two bytes of a descriptor as it comes off the bus. */
    USBCommonDescriptor(byte[] bytes, int offset) {
        bLength = bytes[offset];
        bDescriptorType = bytes[offset + 1];
    }

    public byte getLength() {
        return bLength;
    }

    public byte getDescriptorType() {
        return bDescriptorType;
    }

    /** A little-endian 16-bit field of a descriptor. */
    static short word(byte[] bytes, int offset) {
        return (short) ((bytes[offset] & 0xFF) | (bytes[offset + 1] << 8));
    }
}
