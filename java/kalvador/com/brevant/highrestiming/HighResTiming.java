package com.brevant.highrestiming;

/** A tick counter over the JVM's monotonic clock: one tick is a nanosecond. */
public class HighResTiming {
    private static final long TICKS_PER_SECOND = 1_000_000_000L;

    private long timeZero = System.nanoTime();

    public HighResTiming() {
    }

    public long getTicksPerSecond() {
        return TICKS_PER_SECOND;
    }

    public double getTickPeriod() {
        return 1.0 / TICKS_PER_SECOND;
    }

    /** Counts from now on. */
    public synchronized void setTimeZero() {
        timeZero = System.nanoTime();
    }

    /** Ticks since the time zero (the counter's making, or the last setTimeZero). */
    public synchronized long getTicks() {
        return System.nanoTime() - timeZero;
    }

    public double getTimeInSeconds() {
        return getTicks() / (double) TICKS_PER_SECOND;
    }

    public double getTimeInMilliSeconds() {
        return getTicks() / 1e6;
    }

    public double getTimeInMicroSeconds() {
        return getTicks() / 1e3;
    }

    public double getTimeInNanoSeconds() {
        return getTicks();
    }
}
