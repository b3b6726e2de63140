package com.brevant.harrowel;

import java.io.IOException;
import standin.usb.SimulatedUsbDevice;

/**
 * The Java USB layer's stand-in: its devices are simulated ones (standin.usb), reached by the
 * 64-bit handle that openDevice gives. Unknown handles, endpoints of the wrong direction and
 * lengths beyond a buffer throw, as a USB layer refuses them.
 *
 * It also declares the native methods of the native USB library Fennock, which it loads when the
 * class is first used. Without the library the class works as before; only a native method,
 * when called, raises the UnsatisfiedLinkError.
 */
public class Harrowel {
    static {
        try {
            System.loadLibrary("Fennock");
        } catch (UnsatisfiedLinkError e) {
            // the public methods need no native library
        }
    }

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

    // ---- the native methods of the library Fennock ----
    // A pipe is the index of an endpoint in the device's interface; arguments named unused are
    // not read.

    /** Opens the deviceNumber-th device of that vendor, if it is of that product: its handle. */
    native long FennockOpenDevice(int vendorId, int productId, int deviceNumber) throws IOException;

    native void FennockCloseDevice(long handle) throws IOException;

    /** Reads up to length bytes from the pipe into the start of the buffer: the bytes read. */
    native int FennockBulkIn(long handle, int pipe, int unused, byte[] buffer, int length) throws IOException;

    /** Sends the first length bytes of the buffer to the pipe: the bytes sent. */
    native int FennockBulkOut(long handle, int pipe, int unused, byte[] buffer, int length) throws IOException;

    native void FennockResetPipe(long handle, int pipe, int unused) throws IOException;

    native void FennockAbortPipe(long handle, int pipe, int unused) throws IOException;

    native void FennockGetDeviceDescriptor(long handle, USBDeviceDescriptor descriptor) throws IOException;

    native void FennockGetConfigurationDescriptor(long handle, int unused, USBConfigurationDescriptor descriptor)
            throws IOException;

    native void FennockGetInterfaceDescriptor(long handle, USBInterfaceDescriptor descriptor) throws IOException;

    native void FennockGetEndpointDescriptor(long handle, int endpointIndex, USBEndpointDescriptor descriptor)
            throws IOException;

    native String FennockGetStringDescriptor(long handle, int index) throws IOException;
}
