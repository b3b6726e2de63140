package com.brevant.harrowel;

import java.io.IOException;
import standin.usb.SimulatedUsbDevice;

/**
 * The Java USB layer's stand-in: its devices are simulated ones (standin.usb), reached by the
 * 64-bit handle that openDevice gives. Unknown handles, endpoints of the wrong direction and
 * lengths beyond a buffer throw, as a USB layer refuses them.
 */
public class Harrowel {
    public Harrowel() {
    }

    public boolean isUSB2Mode() {
        return true;
    }

    /** Opens the deviceNumber-th device (from 0) of that vendor and product. */
    public long openDevice(int vendorId, int productId, int deviceNumber) throws IOException {
        return SimulatedUsbDevice.open(vendorId, productId, deviceNumber);
    }

    public void closeDevice(long handle) throws IOException {
        SimulatedUsbDevice.close(handle);
    }

    /** Sets the endpoint's transfer time-out; answers the one it replaces. */
    public int setTimeout(long handle, USBEndpointDescriptor endpoint, int milliseconds) throws IOException {
        return SimulatedUsbDevice.of(handle).setTimeout(endpoint.getEndpointAddress(), milliseconds);
    }

    /** Reads up to length bytes from an IN endpoint into the buffer; answers how many came. */
    public int bulkIn(long handle, USBEndpointDescriptor endpoint, byte[] buffer, int length) throws IOException {
        checkLength(buffer, length);
        return SimulatedUsbDevice.of(handle).receive(endpoint.getEndpointAddress(), buffer, length);
    }

    /** Sends the first length bytes of the buffer to an OUT endpoint; answers how many went. */
    public int bulkOut(long handle, USBEndpointDescriptor endpoint, byte[] buffer, int length) throws IOException {
        checkLength(buffer, length);
        return SimulatedUsbDevice.of(handle).send(endpoint.getEndpointAddress(), buffer, length);
    }

    public void resetPipe(long handle, USBEndpointDescriptor endpoint) throws IOException {
        SimulatedUsbDevice.of(handle).resetPipe(endpoint.getEndpointAddress());
    }

    public void abortPipe(long handle, USBEndpointDescriptor endpoint) throws IOException {
        SimulatedUsbDevice.of(handle).abortPipe(endpoint.getEndpointAddress());
    }

    /** The configuration descriptor of the given configuration index (from 0). */
    public USBConfigurationDescriptor getUSBConfigurationDescriptor(long handle, int configuration) throws IOException {
        byte[] bytes = SimulatedUsbDevice.of(handle).configurationDescriptor(configuration);
        return bytes == null ? null : new USBConfigurationDescriptor(bytes);
    }

    public USBDeviceDescriptor getUSBDeviceDescriptor(long handle) throws IOException {
        return new USBDeviceDescriptor(SimulatedUsbDevice.of(handle).deviceDescriptor());
    }

    /** The first interface of the device's first configuration. */
    public USBInterfaceDescriptor getUSBInterfaceDescriptor(long handle) throws IOException {
        byte[] configuration = SimulatedUsbDevice.of(handle).configurationDescriptor(0);
        return new USBInterfaceDescriptor(configuration, configuration[0]);
    }

    /** The text of a string descriptor, or null when the device has none of that index. */
    public String getUSBStringDescriptor(long handle, int index) throws IOException {
        return SimulatedUsbDevice.of(handle).string(index);
    }

    private static void checkLength(byte[] buffer, int length) {
        if (length < 0 || length > buffer.length)
            throw new IndexOutOfBoundsException("length " + length + " outside a buffer of " + buffer.length);
    }
}
