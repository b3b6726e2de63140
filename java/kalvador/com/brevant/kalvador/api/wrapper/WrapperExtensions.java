package com.brevant.kalvador.api.wrapper;

import com.brevant.kalvador.features.i2cbus.I2CBus;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import standin.Standin;
import standin.sim.Device;

/**
 * Stand-in of the facade's extension object. One made by the facade works on the facade's
 * simulated spectrometers; one made on its own has none and every call fails softly. The facade
 * and its extension object are shared between threads, so its state is kept in concurrent maps.
 */
public class WrapperExtensions {
    private final Wrapper facade;
    private final Map<Integer, short[]> badPixels = new ConcurrentHashMap<>();
    private final Map<Integer, Integer> saturation = new ConcurrentHashMap<>();
    private volatile boolean rawSpectrumMode;

    public WrapperExtensions() {
        this(null);
    }

    WrapperExtensions(Wrapper facade) {
        this.facade = facade;
    }

    private Device device(int i) {
        if (facade == null) throw new IllegalStateException("an extension object without a facade");
        return facade.device(i);
    }

    private <T> T attempt(String method, T fallback, Wrapper.Action<T> action) {
        return facade == null ? fallback : facade.attempt(method, fallback, action);
    }

    /** `numBytes` bytes read from I2C device `address`: the address, then 1, 2, 3 ... */
    public byte[] getI2CBytes(I2CBus bus, byte address, byte numBytes) {
        Standin.record(this, "getI2CBytes", "(Lcom/brevant/kalvador/features/i2cbus/I2CBus;BB)[B", bus, address, numBytes);
        if (numBytes < 0) return null;
        byte[] bytes = new byte[numBytes];
        for (int i = 0; i < numBytes; i++) bytes[i] = (byte) (i == 0 ? address : i);
        return bytes;
    }

    public int setI2CBytes(I2CBus bus, byte address, byte numBytes, byte[] bytes) {
        Standin.record(this, "setI2CBytes", "(Lcom/brevant/kalvador/features/i2cbus/I2CBus;BB[B)I", bus, address, numBytes, bytes);
        return Math.min(numBytes, bytes.length);
    }

    public boolean isSpectrumValid(int i) { return isSpectrumValid(i, 0); }
    public boolean isSpectrumValid(int i, int c) { return attempt("isSpectrumValid", false, () -> device(i).channel(c).isValid()); }

    public short[] getBadPixels(int i) { return attempt("getBadPixels", null, () -> { device(i); return badPixels.getOrDefault(i, new short[0]).clone(); }); }
    public boolean setBadPixels(int i, short[] pixels) { return attempt("setBadPixels", false, () -> { device(i); badPixels.put(i, pixels.clone()); return true; }); }

    public int getNumberOfChannels(int i) { return attempt("getNumberOfChannels", 0, () -> device(i).channels.length); }
    public int getNumberOfEnabledChannels(int i) { return getNumberOfChannels(i); }
    public boolean isChannelEnabled(int i, int c) { return attempt("isChannelEnabled", false, () -> { device(i).channel(c); return true; }); }

    public int getSaturationIntensity(int i) { return attempt("getSaturationIntensity", 0, () -> saturation.getOrDefault(i, device(i).channel(0).maxIntensity())); }
    public boolean setSaturationIntensity(int i, int counts) { return attempt("setSaturationIntensity", false, () -> { device(i); saturation.put(i, counts); return true; }); }

    public boolean enableRawSpectrumMode() { rawSpectrumMode = true; return true; }
    public void disableRawSpectrumMode() { rawSpectrumMode = false; }
    public void demonstrateMorvatexSpectrometer() { Standin.record(this, "demonstrateMorvatexSpectrometer", "()V"); }

    public int openRemoteSpectrometer(String deviceAddress, String deviceType, String busType) {
        Standin.record(this, "openRemoteSpectrometer", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)I",
            deviceAddress, deviceType, busType);
        return facade == null ? -1 : facade.openNetworkSpectrometer(deviceAddress);
    }
}
