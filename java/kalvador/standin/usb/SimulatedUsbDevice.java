package standin.usb;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.util.Arrays;
import java.util.HashMap;
import java.util.Map;

/**
 * A simulated USB spectrometer behind the Java USB layer's stand-in. It has standard descriptors
 * (with fields above 127 and 32767, which Java holds negative), a bulk OUT endpoint 0x01 whose
 * bytes come back on the bulk IN endpoint 0x81, and three strings. Each opening is a session of
 * its own under a handle above 2^32, so a handle cut to 32 bits is noticed.
 */
public final class SimulatedUsbDevice {
    public static final int VENDOR_ID = 0x2F1A;
    public static final int PRODUCT_ID = 0x8001;
    public static final short ENDPOINT_OUT = 0x01;
    public static final short ENDPOINT_IN = 0x81;

    private static final long FIRST_HANDLE = 0x5A00000000L + 0x10;
    private static final String[] STRINGS = {null, "Simulated Optics", "SIM-USB2048", "USB00001"};

    private static final Map<Long, SimulatedUsbDevice> open = new HashMap<>();
    private static long nextHandle = FIRST_HANDLE;

    private final ByteArrayOutputStream loopback = new ByteArrayOutputStream();
    private final Map<Short, Integer> timeouts = new HashMap<>();
    private byte[] lastSent;
    private int resets;

    private SimulatedUsbDevice() {
    }

    // ---- what the USB layer uses ----

    public static synchronized long open(int vendorId, int productId, int deviceNumber) throws IOException {
        if (vendorId != VENDOR_ID || productId != PRODUCT_ID || deviceNumber != 0)
            throw new IOException(String.format("no USB device %04x:%04x number %d", vendorId, productId, deviceNumber));
        long handle = nextHandle++;
        open.put(handle, new SimulatedUsbDevice());
        return handle;
    }

    public static synchronized void close(long handle) throws IOException {
        if (open.remove(handle) == null) throw new IOException("no open USB device " + handle);
    }

    public static synchronized SimulatedUsbDevice of(long handle) throws IOException {
        SimulatedUsbDevice device = open.get(handle);
        if (device == null) throw new IOException("no open USB device " + handle);
        return device;
    }

    public synchronized int setTimeout(short endpoint, int milliseconds) {
        Integer previous = timeouts.put(known(endpoint), milliseconds);
        return previous == null ? 0 : previous;
    }

    public synchronized int send(short endpoint, byte[] buffer, int length) {
        expect(endpoint, ENDPOINT_OUT);
        lastSent = Arrays.copyOf(buffer, length);
        loopback.write(buffer, 0, length);
        return length;
    }

    public synchronized int receive(short endpoint, byte[] buffer, int length) {
        expect(endpoint, ENDPOINT_IN);
        byte[] queued = loopback.toByteArray();
        int n = Math.min(length, queued.length);
        System.arraycopy(queued, 0, buffer, 0, n);
        loopback.reset();
        loopback.write(queued, n, queued.length - n);
        return n;
    }

    public synchronized void resetPipe(short endpoint) {
        known(endpoint);
        resets++;
    }

    /** Aborting the IN pipe drops what the device had queued for it. */
    public synchronized void abortPipe(short endpoint) {
        if (known(endpoint) == ENDPOINT_IN) loopback.reset();
    }

    public byte[] deviceDescriptor() {
        return bytes(18, 1, 0x00, 0x02, 0xFF, 0x00, 0x00, 64,
                VENDOR_ID & 0xFF, VENDOR_ID >> 8, PRODUCT_ID & 0xFF, PRODUCT_ID >> 8, 0x10, 0x01, 1, 2, 3, 1);
    }

    /** The whole first configuration (configuration, interface and two endpoints), or null. */
    public byte[] configurationDescriptor(int index) {
        if (index != 0) return null;
        return bytes(9, 2, 32, 0, 1, 1, 0, 0xC0, 250,
                9, 4, 0, 0, 2, 0xFF, 0, 0, 0,
                7, 5, ENDPOINT_OUT, 2, 0x00, 0x02, 0,
                7, 5, ENDPOINT_IN, 2, 0x00, 0x02, 0);
    }

    public String string(int index) {
        return index > 0 && index < STRINGS.length ? STRINGS[index] : null;
    }

    // ---- for tests ----

    /** The bytes of the last bulk OUT transfer on that handle, or null when none went. */
    public static synchronized byte[] lastSent(long handle) {
        SimulatedUsbDevice device = open.get(handle);
        return device == null ? null : device.lastSent;
    }

    /** How many times a pipe of that handle was reset (-1 for a handle not open). */
    public static synchronized int resets(long handle) {
        SimulatedUsbDevice device = open.get(handle);
        return device == null ? -1 : device.resets;
    }

    // ---- helpers ----

    private static short known(short endpoint) {
        if (endpoint != ENDPOINT_IN && endpoint != ENDPOINT_OUT)
            throw new IllegalArgumentException(String.format("the device has no endpoint %02x", endpoint));
        return endpoint;
    }

    private static void expect(short endpoint, short wanted) {
        if (known(endpoint) != wanted)
            throw new IllegalArgumentException(String.format("endpoint %02x goes the other way", endpoint));
    }

    private static byte[] bytes(int... values) {
        byte[] b = new byte[values.length];
        for (int i = 0; i < values.length; i++) b[i] = (byte) values[i];
        return b;
    }
}
