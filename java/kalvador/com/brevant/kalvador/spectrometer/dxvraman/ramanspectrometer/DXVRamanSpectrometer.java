package com.brevant.kalvador.spectrometer.dxvraman.ramanspectrometer;

import com.brevant.harrowel.USBEndpointDescriptor;
import com.brevant.kalvador.spectrometer.USBSpectrometer;
import standin.Standin;

/**
 * Stand-in of the Raman module's base: records each call and answers a value derived from its
 * arguments (see standin.Standin). Its last error is of a class of its own.
 */
public abstract class DXVRamanSpectrometer extends USBSpectrometer {
    /** The module's last error. */
    public static class Error {
        @Override
        public String toString() { return "no error"; }
    }

    public DXVRamanSpectrometer() {
        Standin.record(this, "<init>", "()V");
    }

    public void setEndpoints() {
        Standin.record(this, "setEndpoints", "()V");
    }

    public USBEndpointDescriptor getEndpoint(int index) {
        return (USBEndpointDescriptor) Standin.answer(this, USBEndpointDescriptor.class, "getEndpoint",
            "(I)Lcom/brevant/harrowel/USBEndpointDescriptor;", index);
    }

    public Laser getLaser(int index) {
        return (Laser) Standin.answer(this, Laser.class, "getLaser",
            "(I)Lcom/brevant/kalvador/spectrometer/dxvraman/ramanspectrometer/Laser;", index);
    }

    public byte[] process(byte opCode) {
        return (byte[]) Standin.answer(this, byte[].class, "process", "(B)[B", opCode);
    }

    public byte[] process(byte opCode, byte first, byte second) {
        return (byte[]) Standin.answer(this, byte[].class, "process", "(BBB)[B", opCode, first, second);
    }

    public byte[] process(byte opCode, int value) {
        return (byte[]) Standin.answer(this, byte[].class, "process", "(BI)[B", opCode, value);
    }

    public byte[] process(byte opCode, int value, byte first, byte second) {
        return (byte[]) Standin.answer(this, byte[].class, "process", "(BIBB)[B", opCode, value, first, second);
    }

    public byte[] process(byte opCode, int value, byte[] data, byte first, byte second) {
        return (byte[]) Standin.answer(this, byte[].class, "process", "(BI[BBB)[B", opCode, value, data, first, second);
    }

    public byte[] process(byte opCode, int value, byte first, byte second, USBEndpointDescriptor out,
                          USBEndpointDescriptor in) {
        return (byte[]) Standin.answer(this, byte[].class, "process",
            "(BIBBLcom/brevant/harrowel/USBEndpointDescriptor;Lcom/brevant/harrowel/USBEndpointDescriptor;)[B",
            opCode, value, first, second, out, in);
    }

    public String trimTrailingNulls(String text) {
        return (String) Standin.answer(this, String.class, "trimTrailingNulls", "(Ljava/lang/String;)Ljava/lang/String;", text);
    }

    public Error getLastError() {
        return new Error();
    }
}
