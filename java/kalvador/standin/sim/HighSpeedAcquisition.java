package standin.sim;

import java.util.ArrayList;
import java.util.List;

/**
 * A facade's high-speed acquisition: a buffer for a number of spectra of one spectrometer, filled
 * at once when the acquisition starts. Spectrum k was taken k integration times after the first.
 */
public final class HighSpeedAcquisition {
    private int spectrometer = -1;
    private int capacity;
    private long spacingNanos;
    private final List<double[]> spectra = new ArrayList<>();
    private final List<Boolean> saturated = new ArrayList<>();

    /** Room for `count` spectra of spectrometer `index`; what the buffer held is gone. */
    public synchronized void allocate(int index, int count) {
        if (count < 0) throw new IllegalArgumentException("cannot hold " + count + " spectra");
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
        spacingNanos = channel.integrationTime() * 1000L;
        for (int k = 0; k < capacity; k++) {
            spectra.add(channel.acquire());
            saturated.add(channel.isSaturated());
        }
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
