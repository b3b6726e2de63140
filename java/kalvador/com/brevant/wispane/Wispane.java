package com.brevant.wispane;

/**
 * The Java serial-port layer: its native methods live in the native library Quorrel, which the
 * class loads when it is first used.
 */
public class Wispane {
    static {
        System.loadLibrary("Quorrel");
    }

    public Wispane() {
    }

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
