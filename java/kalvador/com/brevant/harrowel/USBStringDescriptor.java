package com.brevant.harrowel;

/** A string descriptor; the USB layer hands out its text through Harrowel.getUSBStringDescriptor. */
public class USBStringDescriptor extends USBCommonDescriptor {
    public USBStringDescriptor() {
    }
}
