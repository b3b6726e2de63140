package com.brevant.wispane;

import java.nio.charset.StandardCharsets;

/**
 * The Java serial-port layer: one port per object. Its native methods live in the native library
 * Quorrel, which the class loads when it is first used; the public methods build on them.
 *
 * Status results are the byte codes below (errSuccess when all went well). Counts and values
 * (bytes written or read, the baud rate, the data bits...) are -1 when no port is open or the
 * request is refused. Strings cross the line as ISO-8859-1, one byte per character, so any byte
 * read comes back as one character.
 *
 * Reads and waits take turns with each other, and writes with each other, but none holds the lock
 * of opening, closing and the settings: a port closed on another thread closes at once, and a read
 * or a wait under way ends then.
 */
public class Wispane {
    static {
        System.loadLibrary("Quorrel");
    }

    public static final byte errSuccess = 0;
    public static final byte errPortNotOpened = 1;
    public static final byte errOpenNoTty = 2;
    public static final byte errOpenFailed = 3;
    public static final byte errSpeedInvalid = 4;
    public static final byte errFlowInvalid = 5;
    public static final byte errParityInvalid = 6;
    public static final byte errCharsizeInvalid = 7;
    public static final byte errStopbitsInvalid = 8;
    public static final byte errOptionInvalid = 9;
    public static final byte errResourceFailure = 10;
    public static final byte errOutput = 11;
    public static final byte errInput = 12;
    public static final byte errTimeout = 13;
    public static final byte errExtended = 14;
    public static final byte errBadDeviceName = 15;

    public static final byte flowControlNone = 0;
    public static final byte flowControlSoft = 1;
    public static final byte flowControlHarware = 2;
    public static final byte flowControlBoth = 3;

    public static final byte parityNone = 0;
    public static final byte parityOdd = 1;
    public static final byte parityEven = 2;

    public static final byte dataBits8 = 8;
    public static final byte dataBits7 = 7;
    public static final byte dataBits6 = 6;
    public static final byte dataBits5 = 5;

    /** The handle of no open port. */
    private static final long NOT_OPENED = -1;
    /** What the library answers for a name it cannot use. */
    private static final long NO_PORT_NAME = 15;
    /** How long sendBreak holds the line in the break state. */
    private static final int BREAK_MILLISECONDS = 50;
    /** How often the waits look at the receive queue. */
    private static final int POLL_MILLISECONDS = 2;
    /** waitForRXBufferToStopGrowing gives up after this many quiet intervals of growth. */
    private static final int MOST_GROWING_INTERVALS = 50;

    /** Read once by each call, which then works on that port even when it is closed meanwhile. */
    private volatile long handle = NOT_OPENED;
    private int readTimeout;
    private final Object reading = new Object();
    private final Object writing = new Object();

    public Wispane() {
    }

    // ---- the port ----

    /**
     * Opens the named port ("ttyS0", "ttyUSB0", "pts/3" or a path below /dev). Answers the port's
     * handle, or an error code: errBadDeviceName for no name, errOpenNoTty when the name is no
     * terminal or the port is held by another, errOpenFailed when this object holds a port already.
     */
    public synchronized long openPort(String portName) {
        if (portName == null || portName.isEmpty()) return errBadDeviceName;
        if (handle != NOT_OPENED) return errOpenFailed;
        long opened;
        try {
            opened = QuorrelOpen(portName);
        } catch (Exception e) {
            return errOpenNoTty;
        }
        if (opened == NO_PORT_NAME) return errBadDeviceName;
        if (!QuorrelVerifyOpened(opened)) return errOpenFailed;
        handle = opened;
        try {
            QuorrelSetReadTimeout(handle, readTimeout);
        } catch (Exception e) {
            // the port has just been opened: the time-out is taken
        }
        return handle;
    }

    public synchronized void closePort() {
        if (handle == NOT_OPENED) return;
        try {
            QuorrelClose(handle);
        } catch (Exception e) {
            // closed already: nothing more to do
        }
        handle = NOT_OPENED;
    }

    public synchronized boolean isOpened() {
        return handle != NOT_OPENED && QuorrelVerifyOpened(handle);
    }

    /** How long a read waits for its first byte; kept for the next port when none is open. */
    public synchronized byte setReadTimeout(int milliseconds) {
        if (milliseconds < 0) return errOptionInvalid;
        readTimeout = milliseconds;
        if (handle == NOT_OPENED) return errSuccess;
        return status(port -> QuorrelSetReadTimeout(port, milliseconds) == 0, errOptionInvalid);
    }

    public synchronized int getReadTimeout() {
        return readTimeout;
    }

    // ---- writing ----

    public int write(byte[] bytes) {
        return write(bytes, bytes == null ? 0 : bytes.length);
    }

    public int write(byte[] bytes, int count) {
        synchronized (writing) {
            return count(port -> QuorrelWriteSerial(port, bytes, count));
        }
    }

    public int writeSlow(byte[] bytes, int pauseMilliseconds) {
        return writeSlow(bytes, bytes == null ? 0 : bytes.length, pauseMilliseconds);
    }

    /** Writes byte by byte with a pause after each. */
    public int writeSlow(byte[] bytes, int count, int pauseMilliseconds) {
        synchronized (writing) {
            return count(port -> QuorrelWriteSerialSlow(port, bytes, count, pauseMilliseconds));
        }
    }

    public int writeString(String text) {
        return write(bytesOf(text));
    }

    public int writeString(String text, int count) {
        return write(bytesOf(text), count);
    }

    public int writeStringSlow(String text, int pauseMilliseconds) {
        return writeSlow(bytesOf(text), pauseMilliseconds);
    }

    public int writeStringSlow(String text, int count, int pauseMilliseconds) {
        return writeSlow(bytesOf(text), count, pauseMilliseconds);
    }

    // ---- reading ----

    public int read(byte[] buffer) {
        return read(buffer, buffer == null ? 0 : buffer.length);
    }

    /** Reads up to count bytes into the buffer from its start; answers how many came. */
    public int read(byte[] buffer, int count) {
        synchronized (reading) {
            return count(port -> QuorrelReadSerial(port, buffer, count));
        }
    }

    /** Up to count bytes as text; null when no port is open or the count is negative. */
    public String readString(int count) {
        if (count < 0) return null;
        byte[] buffer = new byte[count];
        int got = read(buffer, count);
        return got < 0 ? null : new String(buffer, 0, got, StandardCharsets.ISO_8859_1);
    }

    // ---- queues ----

    /** Drops what is waiting to be sent. */
    public byte flushOutput() {
        synchronized (writing) {
            return status(port -> QuorrelFlushOutputBuffer(port) == 1, errOutput);
        }
    }

    /** Drops what has been received and not read. */
    public byte flushInput() {
        synchronized (reading) {
            return status(port -> QuorrelFlushInputBuffer(port) == 1, errInput);
        }
    }

    /** Waits until everything written has gone out on the line. */
    public byte purgeOutput(int milliseconds) {
        synchronized (writing) {
            return status(port -> QuorrelWaitForOutputToComplete(port, milliseconds) == 1, errOutput);
        }
    }

    // ---- line settings ----

    public synchronized int getBaudRate() {
        return count(port -> QuorrelGetBaudRate(port));
    }

    public synchronized byte setBaudRate(int baudRate) {
        if (baudRate <= 0) return errSpeedInvalid;
        return status(port -> QuorrelSetBaudRate(port, baudRate) == 1, errSpeedInvalid);
    }

    public synchronized byte getDataBits() {
        return value(port -> QuorrelGetDataBits(port));
    }

    public synchronized byte setDataBits(byte dataBits) {
        if (dataBits < dataBits5 || dataBits > dataBits8) return errCharsizeInvalid;
        return status(port -> QuorrelSetDataBits(port, dataBits) == 1, errCharsizeInvalid);
    }

    /** 1 or 2. */
    public synchronized byte getStopBits() {
        return value(port -> QuorrelGetStopBits(port));
    }

    public synchronized byte setStopBits(byte stopBits) {
        if (stopBits != 1 && stopBits != 2) return errStopbitsInvalid;
        return status(port -> QuorrelSetStopBits(port, stopBits) == 1, errStopbitsInvalid);
    }

    public synchronized byte getParity() {
        return value(port -> QuorrelGetParity(port));
    }

    public synchronized byte setParity(byte parity) {
        if (parity < parityNone || parity > parityEven) return errParityInvalid;
        return status(port -> QuorrelSetParity(port, parity) == 1, errParityInvalid);
    }

    public synchronized byte getFlowControl() {
        return value(port -> QuorrelGetFlowControl(port));
    }

    public synchronized byte setFlowControl(byte flowControl) {
        if (flowControl < flowControlNone || flowControl > flowControlBoth) return errFlowInvalid;
        return status(port -> QuorrelSetFlowControl(port, flowControl) == 1, errFlowInvalid);
    }

    // ---- modem lines ----

    public byte sendBreak() {
        synchronized (writing) {
            return status(port -> {
                QuorrelSetBreak(port, (byte) 1);
                try {
                    Thread.sleep(BREAK_MILLISECONDS);
                } finally {
                    QuorrelSetBreak(port, (byte) 0);
                }
                return true;
            }, errOutput);
        }
    }

    /** 1 when the carrier is detected, else 0. */
    public synchronized byte getDCD() {
        return value(port -> QuorrelgetDCD(port));
    }

    /** DCD is an input line: there is nothing to set, and a port accepts the call. */
    public synchronized byte setDCD(byte on) {
        return status(port -> {
            QuorrelsetDCD(port, on);
            return true;
        }, errOptionInvalid);
    }

    public synchronized byte setDTR(byte on) {
        return status(port -> QuorrelsetDTR(port, on) == 1, errOptionInvalid);
    }

    public synchronized byte setRTS(byte on) {
        return status(port -> QuorrelsetRTS(port, on) == 1, errOptionInvalid);
    }

    /** 1 when the other side is clear to receive, else 0. */
    public synchronized byte getCTS() {
        return value(port -> QuorrelgetCTS(port));
    }

    // ---- waiting for input ----

    public boolean waitForSingleByteInRXBuffer(int timeoutMilliseconds) {
        synchronized (reading) {
            long port = handle;
            if (port == NOT_OPENED) return false;
            try {
                return QuorrelwaitForSingleByteInRxBuffer(port, Math.max(0, timeoutMilliseconds));
            } catch (Exception e) {
                return false;
            }
        }
    }

    /** Waits until count bytes are queued or the time is up; answers the bytes queued then. */
    public int waitForXBytesInRXBuffer(int count, int timeoutMilliseconds) {
        synchronized (reading) {
            long deadline = System.nanoTime() + Math.max(0, timeoutMilliseconds) * 1_000_000L;
            int queued = getBytesInRXBuffer();
            while (queued >= 0 && queued < count && System.nanoTime() < deadline) {
                if (!pause(POLL_MILLISECONDS)) break;
                queued = getBytesInRXBuffer();
            }
            return queued;
        }
    }

    public int getBytesInRXBuffer() {
        return count(port -> QuorrelgetBytesInRXBuffer(port));
    }

    /**
     * Waits until no byte has arrived for quietMilliseconds (at most 50 such intervals while bytes
     * keep coming); answers the bytes queued then.
     */
    public int waitForRXBufferToStopGrowing(int quietMilliseconds) {
        synchronized (reading) {
            int queued = getBytesInRXBuffer();
            for (int i = 0; queued >= 0 && i < MOST_GROWING_INTERVALS; i++) {
                if (!pause(Math.max(1, quietMilliseconds))) break;
                int now = getBytesInRXBuffer();
                if (now == queued) break;
                queued = now;
            }
            return queued;
        }
    }

    // ---- helpers ----

    private interface Step {
        boolean run(long port) throws Exception;
    }

    private interface Count {
        int run(long port) throws Exception;
    }

    private interface Value {
        byte run(long port) throws Exception;
    }

    /** errSuccess when the step succeeds on the open port, `failure` when it does not. */
    private byte status(Step step, byte failure) {
        long port = handle;
        if (port == NOT_OPENED) return errPortNotOpened;
        try {
            return step.run(port) ? errSuccess : failure;
        } catch (Exception e) {
            return failure;
        }
    }

    private int count(Count step) {
        long port = handle;
        if (port == NOT_OPENED) return -1;
        try {
            return step.run(port);
        } catch (Exception e) {
            return -1;
        }
    }

    private byte value(Value step) {
        long port = handle;
        if (port == NOT_OPENED) return -1;
        try {
            return step.run(port);
        } catch (Exception e) {
            return -1;
        }
    }

    private static byte[] bytesOf(String text) {
        return text == null ? null : text.getBytes(StandardCharsets.ISO_8859_1);
    }

    private static boolean pause(int milliseconds) {
        try {
            Thread.sleep(milliseconds);
            return true;
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return false;
        }
    }

    // ---- the native methods of the library Quorrel ----

    native long QuorrelOpen(String portName);

    native void QuorrelClose(long handle);

    native boolean QuorrelVerifyOpened(long handle);

    native byte QuorrelSetReadTimeout(long handle, int milliseconds);

    native int QuorrelReadSerial(long handle, byte[] buffer, int count);

    native int QuorrelWriteSerial(long handle, byte[] buffer, int count);

    native int QuorrelWriteSerialSlow(long handle, byte[] buffer, int count, int pauseMilliseconds);

    native void QuorrelDisplayError(long unused);

    native byte QuorrelFlushOutputBuffer(long handle);

    native byte QuorrelFlushInputBuffer(long handle);

    native byte QuorrelWaitForOutputToComplete(long handle, int unused);

    native byte QuorrelSetBreak(long handle, byte on);

    native byte QuorrelSetBaudRate(long handle, int baudRate);

    native int QuorrelGetBaudRate(long handle);

    native byte QuorrelSetDataBits(long handle, byte dataBits);

    native byte QuorrelGetDataBits(long handle);

    native byte QuorrelSetParity(long handle, byte parity);

    native byte QuorrelGetParity(long handle);

    native byte QuorrelSetStopBits(long handle, byte stopBits);

    native byte QuorrelGetStopBits(long handle);

    native byte QuorrelSetFlowControl(long handle, byte flowControl);

    native byte QuorrelGetFlowControl(long handle);

    native byte QuorrelgetDCD(long handle);

    native byte QuorrelsetDCD(long handle, byte unused);

    native byte QuorrelsetDTR(long handle, byte on);

    native byte QuorrelsetRTS(long handle, byte on);

    native byte QuorrelgetCTS(long handle);

    native boolean QuorrelwaitForSingleByteInRxBuffer(long handle, int timeoutMilliseconds);

    native byte QuorrelwaitForXBytesInRXBuffer(long handle, int count, int timeoutMilliseconds);

    native int QuorrelgetBytesInRXBuffer(long handle);

    native String[] QuorrelenumerateSerialPorts();
}
