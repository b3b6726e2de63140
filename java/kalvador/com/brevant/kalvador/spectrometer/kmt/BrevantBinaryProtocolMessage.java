package com.brevant.kalvador.spectrometer.kmt;

import java.nio.ByteBuffer;
import java.util.Arrays;
import standin.Standin;

/**
 * Stand-in of a binary protocol message: it keeps its header values, immediate data and payload,
 * and writes and reads them as a frame of its own making: a header of 32 bytes (two start bytes,
 * protocol version, flags, error number, message type, regarding, checksum type, immediate-data
 * length, 10 bytes of immediate data, bytes remaining), then the payload. Its parse methods answer
 * a new message, or null when the bytes hold none. Calls are recorded.
 */
public class BrevantBinaryProtocolMessage {
    public static final int RESPONSE_FLAG = 0x0001;
    public static final int ACK_FLAG = 0x0002;
    public static final int ACK_REQUESTED_FLAG = 0x0004;
    public static final int NACK_FLAG = 0x0008;
    public static final int EXCEPTION_FLAG = 0x0010;

    private static final int HEADER = 32;
    private static final int IMMEDIATE = 10;
    private static final byte START_0 = (byte) 0xB5, START_1 = (byte) 0x62;

    private short protocolVersion, flags, errno;
    private int messageType, regarding, bytesRemaining;
    private byte checksumType, immediateDataLength;
    private byte[] immediateData = new byte[0];
    private byte[] payload = new byte[0];

    public BrevantBinaryProtocolMessage() {
        Standin.record(this, "<init>", "()V");
    }

    public byte[] toByteStream() {
        Standin.record(this, "toByteStream", "()[B");
        ByteBuffer b = ByteBuffer.allocate(HEADER + payload.length);
        b.put(START_0).put(START_1).putShort(protocolVersion).putShort(flags).putShort(errno)
            .putInt(messageType).putInt(regarding).put(checksumType).put(immediateDataLength)
            .put(Arrays.copyOf(immediateData, IMMEDIATE)).putInt(bytesRemaining).put(payload);
        return b.array();
    }

    public static BrevantBinaryProtocolMessage parseHeaderFromByteStream(byte[] bytes) {
        Standin.record(BrevantBinaryProtocolMessage.class, "parseHeaderFromByteStream",
                       "([B)Lcom/brevant/kalvador/spectrometer/kmt/BrevantBinaryProtocolMessage;", (Object) bytes);
        return parse(bytes, false);
    }

    public static BrevantBinaryProtocolMessage parseByteStream(byte[] bytes) {
        Standin.record(BrevantBinaryProtocolMessage.class, "parseByteStream",
                       "([B)Lcom/brevant/kalvador/spectrometer/kmt/BrevantBinaryProtocolMessage;", (Object) bytes);
        return parse(bytes, true);
    }

    private static BrevantBinaryProtocolMessage parse(byte[] bytes, boolean withPayload) {
        if (bytes == null || bytes.length < HEADER || bytes[0] != START_0 || bytes[1] != START_1) return null;
        ByteBuffer b = ByteBuffer.wrap(bytes, 2, bytes.length - 2);
        BrevantBinaryProtocolMessage m = new BrevantBinaryProtocolMessage();
        m.protocolVersion = b.getShort();
        m.flags = b.getShort();
        m.errno = b.getShort();
        m.messageType = b.getInt();
        m.regarding = b.getInt();
        m.checksumType = b.get();
        m.immediateDataLength = b.get();
        byte[] immediate = new byte[IMMEDIATE];
        b.get(immediate);
        m.immediateData = Arrays.copyOf(immediate, Math.max(0, Math.min(IMMEDIATE, m.immediateDataLength)));
        m.bytesRemaining = b.getInt();
        if (withPayload) m.payload = Arrays.copyOfRange(bytes, HEADER, bytes.length);
        return m;
    }

    /** The message's data: its immediate data when it has some, else its payload. */
    public byte[] getData() { return immediateDataLength > 0 ? getImmediateData() : getPayload(); }
    public int getBytesRemaining() { return bytesRemaining; }
    public byte getChecksumType() { return checksumType; }
    public short getErrno() { return errno; }
    public short getFlags() { return flags; }
    public byte[] getImmediateData() { return immediateData.clone(); }
    public byte getImmediateDataLength() { return immediateDataLength; }
    public int getMessageType() { return messageType; }
    public byte[] getPayload() { return payload.clone(); }
    public short getProtocolVersion() { return protocolVersion; }
    public int getRegarding() { return regarding; }
    public boolean isNackFlagSet() { return (flags & NACK_FLAG) != 0; }
    public boolean isAckFlagSet() { return (flags & ACK_FLAG) != 0; }

    public void setBytesRemaining(int v) { Standin.record(this, "setBytesRemaining", "(I)V", v); bytesRemaining = v; }
    public void setChecksumType(byte v) { Standin.record(this, "setChecksumType", "(B)V", v); checksumType = v; }
    public void setErrorNumber(short v) { Standin.record(this, "setErrorNumber", "(S)V", v); errno = v; }
    public void setFlags(short v) { Standin.record(this, "setFlags", "(S)V", v); flags = v; }
    public void setAckRequestedFlag() { Standin.record(this, "setAckRequestedFlag", "()V"); flags |= ACK_REQUESTED_FLAG; }
    public void setImmediateData(byte[] v) {
        Standin.record(this, "setImmediateData", "([B)V", (Object) v);
        immediateData = Arrays.copyOf(v, Math.min(IMMEDIATE, v.length));
        immediateDataLength = (byte) immediateData.length;
    }
    public void setImmediateDataLength(byte v) { Standin.record(this, "setImmediateDataLength", "(B)V", v); immediateDataLength = v; }
    public void setMessageType(int v) { Standin.record(this, "setMessageType", "(I)V", v); messageType = v; }
    public void setPayload(byte[] v) { Standin.record(this, "setPayload", "([B)V", (Object) v); payload = v.clone(); }
    public void setProtocolVersion(short v) { Standin.record(this, "setProtocolVersion", "(S)V", v); protocolVersion = v; }
    public void setRegarding(int v) { Standin.record(this, "setRegarding", "(I)V", v); regarding = v; }
}
