package standin.sim;

import java.util.ArrayList;
import java.util.List;

/**
 * A facade's high-speed acquisition: a buffer for a number of spectra of one spectrometer, filled
 * at once when the acquisition starts. Spectrum k was taken k integration times after the first.
 * A buffer that the Java heap cannot hold is refused when it is allocated, and an acquisition that
 * runs out of memory anyway leaves the buffer empty, so the rest of the process goes on.
 */
public final class HighSpeedAcquisition {
    private static final long SPECTRUM_OVERHEAD_BYTES = 64;  // array header, list entry, saturation flag
    private static final long MB = 1 << 20;
    private int spectrometer = -1;
    private int capacity;
    private long spacingNanos;
    private final List<double[]> spectra = new ArrayList<>();
    private final List<Boolean> saturated = new ArrayList<>();

    /** Room for `count` spectra of `device`, spectrometer `index`; what the buffer held is gone. */
    public synchronized void allocate(int index, Device device, int count) {
        if (count < 0) throw new IllegalArgumentException("cannot hold " + count + " spectra");
        spectra.clear();
        saturated.clear();
        int pixels = 0;
        for (Channel c : device.channels) pixels = Math.max(pixels, c.pixels());
        long needed = count * (pixels * 8L + SPECTRUM_OVERHEAD_BYTES);
        long room = freeHeapBytes() / 2;  // the rest of the process needs the other half
        if (needed > room)
            throw new IllegalArgumentException("a buffer of " + count + " spectra of " + pixels + " pixels needs "
                + needed / MB + " MB; the Java heap has room for " + room / MB + " MB");
        spectrometer = index;
        capacity = count;
        spectra.clear();
        saturated.clear();
    }

    /** Fills the buffer from `channel` of spectrometer `index`, the one the buffer was made for. */
    public synchronized void acquire(int index, Channel channel) {
        if (index != spectrometer) throw new IllegalStateException("no buffer allocated for spectrometer " + index);
        spectra.clear();
        saturated.clear();
        List<double[]> taken = new ArrayList<>(capacity);
        List<Boolean> clipped = new ArrayList<>(capacity);
        for (int k = 0; k < capacity; k++) {
            taken.add(channel.acquire());
            clipped.add(channel.isSaturated());
        }
        spacingNanos = channel.integrationTime() * 1000L;
        spectra.addAll(taken);
        saturated.addAll(clipped);
    }

    private static long freeHeapBytes() {
        Runtime r = Runtime.getRuntime();
        return r.maxMemory() - (r.totalMemory() - r.freeMemory());
    }

    public synchronized int count() { return spectra.size(); }

    public synchronized double[] spectrum(int k) { return spectra.get(check(k)).clone(); }

    public synchronized boolean isSaturated(int k) { return saturated.get(check(k)); }

    /** How long after the first spectrum spectrum `k` was taken. */
    public synchronized long nanosAfterFirst(int k) { return check(k) * spacingNanos; }

    private int check(int k) {
        if (k < 0 || k >= spectra.size()) throw new IllegalArgumentException("no spectrum " + k + " in the buffer");
        return k;
    }
}
