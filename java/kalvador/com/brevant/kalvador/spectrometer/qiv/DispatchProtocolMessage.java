package com.brevant.kalvador.spectrometer.qiv;

import java.nio.ByteBuffer;
import java.util.Arrays;
import standin.Standin;

/**
 * Stand-in of a dispatch protocol message: it keeps its header fields and payload, and writes and
 * reads them as a byte stream of its own making (a header of the fields in order, big-endian, the
 * payload and a 16-bit checksum, the sum of every byte before it). Calls are recorded.
 */
public class DispatchProtocolMessage {
    private static final int HEADER = 8 * 7 + 1 + 4;

    private long messageType, to, from, regarding, sequenceNumber, bytesRemaining, sequelPointer;
    private byte flags;
    private byte[] payload = new byte[0];
    private short checksum;

    public DispatchProtocolMessage() {
        Standin.record(this, "<init>", "()V");
    }

    public DispatchProtocolMessage(byte[] bytes) {
        Standin.record(this, "<init>", "([B)V", (Object) bytes);
        read(bytes);
    }

    public byte[] toByteStream() {
        Standin.record(this, "toByteStream", "()[B");
        ByteBuffer b = ByteBuffer.allocate(HEADER + payload.length + 2);
        b.putLong(messageType).putLong(to).putLong(from).putLong(regarding).putLong(sequenceNumber)
            .putLong(bytesRemaining).putLong(sequelPointer).put(flags).putInt(payload.length).put(payload);
        checksum = sum(b.array(), b.position());
        b.putShort(checksum);
        return b.array();
    }

    /** The number of bytes read, or -1 when the bytes hold no whole message. */
    public int parseByteStream(byte[] bytes) {
        Standin.record(this, "parseByteStream", "([B)I", (Object) bytes);
        return read(bytes);
    }

    private int read(byte[] bytes) {
        if (bytes == null || bytes.length < HEADER + 2) return -1;
        ByteBuffer b = ByteBuffer.wrap(bytes);
        long[] fields = new long[7];
        for (int i = 0; i < fields.length; i++) fields[i] = b.getLong();
        byte flagByte = b.get();
        int length = b.getInt();
        if (length < 0 || length > b.remaining() - 2) return -1;
        messageType = fields[0]; to = fields[1]; from = fields[2]; regarding = fields[3];
        sequenceNumber = fields[4]; bytesRemaining = fields[5]; sequelPointer = fields[6];
        flags = flagByte;
        payload = Arrays.copyOfRange(bytes, b.position(), b.position() + length);
        b.position(b.position() + length);
        checksum = b.getShort();
        return b.position();
    }

    private static short sum(byte[] bytes, int count) {
        int s = 0;
        for (int i = 0; i < count; i++) s += bytes[i] & 0xff;
        return (short) s;
    }

    public long getBytesRemaining() { return bytesRemaining; }
    public short getChecksum() { return checksum; }
    public byte getFlags() { return flags; }
    public long getFrom() { return from; }
    public long getMessageType() { return messageType; }
    public byte[] getPayload() { return payload.clone(); }
    public long getRegarding() { return regarding; }
    public long getSequelPointer() { return sequelPointer; }
    public long getSequenceNumber() { return sequenceNumber; }
    public long getTo() { return to; }

    public void setBytesRemaining(long v) { Standin.record(this, "setBytesRemaining", "(J)V", v); bytesRemaining = v; }
    public void setFlags(byte v) { Standin.record(this, "setFlags", "(B)V", v); flags = v; }
    public void setFrom(long v) { Standin.record(this, "setFrom", "(J)V", v); from = v; }
    public void setMessageType(long v) { Standin.record(this, "setMessageType", "(J)V", v); messageType = v; }
    public void setPayload(byte[] v) { Standin.record(this, "setPayload", "([B)V", (Object) v); payload = v.clone(); }
    public void setRegarding(long v) { Standin.record(this, "setRegarding", "(J)V", v); regarding = v; }
    public void setSequelPointer(long v) { Standin.record(this, "setSequelPointer", "(J)V", v); sequelPointer = v; }
    public void setSequenceNumber(long v) { Standin.record(this, "setSequenceNumber", "(J)V", v); sequenceNumber = v; }
    public void setTo(long v) { Standin.record(this, "setTo", "(J)V", v); to = v; }

    @Override
    public String toString() {
        return "Dispatch message " + messageType + " from " + from + " to " + to + ", " + payload.length + " payload bytes";
    }
}
