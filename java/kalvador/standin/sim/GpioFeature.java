package standin.sim;

import com.brevant.kalvador.features.gpio.GPIO;
import java.util.BitSet;

/**
 * The digital I/O of a simulated device: ten pins, each with a value, a direction and a mux bit.
 * The bit sets are handed out and taken as they are, not copied, as the device's own.
 */
final class GpioFeature implements GPIO {
    static final int PINS = 10;

    private final Device device;
    private BitSet values = new BitSet(PINS);
    private BitSet directions = new BitSet(PINS);
    private BitSet mux = new BitSet(PINS);

    GpioFeature(Device device) { this.device = device; }

    private static int pin(int bit) {
        if (bit < 0 || bit >= PINS) throw new IllegalArgumentException("no GPIO pin " + bit);
        return bit;
    }

    private static BitSet of(BitSet bits) {
        if (bits == null) throw new IllegalArgumentException("no bits given");
        return bits;
    }

    private static BitSet fromMask(short mask) { return BitSet.valueOf(new long[] {mask & 0xFFFFL}); }

    @Override public synchronized BitSet getValueBits() { return values; }
    @Override public synchronized int getValueBit(int bit) { return values.get(pin(bit)) ? 1 : 0; }
    @Override public synchronized void setValueAllBits(BitSet bits) { values = of(bits); }
    @Override public synchronized void setValueBitmask(short mask) { values = fromMask(mask); }
    @Override public synchronized void setValueBit(int bit, boolean on) { values.set(pin(bit), on); }
    @Override public synchronized BitSet getDirectionBits() { return directions; }
    @Override public synchronized void setDirectionAllBits(BitSet bits) { directions = of(bits); }
    @Override public synchronized void setDirectionBitmask(short mask) { directions = fromMask(mask); }
    @Override public synchronized void setDirectionBit(int bit, boolean output) { directions.set(pin(bit), output); }
    @Override public synchronized BitSet getMuxBits() { return mux; }
    @Override public synchronized int getNumberOfPins() { return PINS; }
    @Override public synchronized void setMuxAllBits(BitSet bits) { mux = of(bits); }
    @Override public synchronized void setMuxBitmask(short mask) { mux = fromMask(mask); }
    @Override public synchronized void setMuxBit(int bit, boolean alternate) { mux.set(pin(bit), alternate); }
    @Override public int getTotalGPIOBits() { return 16; }

    @Override public synchronized String toString() {
        return "GPIO of " + device.name + ": values " + values + ", directions " + directions + ", mux " + mux;
    }
}
