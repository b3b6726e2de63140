package com.brevant.highrestiming;

/**
 * Stand-in of a high-resolution time stamp: the wall-clock time in milliseconds and the reading of
 * a nanosecond clock (System.nanoTime) taken at the same moment. Differences between stamps use the
 * nanosecond readings; "since" measures from the given stamp to this one, and the static deltas
 * from their first stamp to their second.
 */
public class HighResTimeStamp {
    private final long timeMillis;
    private final long nanoTime;

    /** Now. */
    public HighResTimeStamp() {
        this(System.currentTimeMillis(), System.nanoTime());
    }

    /** The given wall-clock time and nanosecond-clock reading. */
    public HighResTimeStamp(long timeMillis, double nanoTime) {
        this.timeMillis = timeMillis;
        this.nanoTime = Math.round(nanoTime);
    }

    /** `nanosLater` nanoseconds after `origin` (earlier for a negative value). */
    public HighResTimeStamp(HighResTimeStamp origin, double nanosLater) {
        long later = Math.round(nanosLater);
        this.nanoTime = origin.nanoTime + later;
        this.timeMillis = origin.timeMillis + Math.round(later / 1e6);
    }

    public long getTimeMillis() { return timeMillis; }

    public double getNanoTimeDeltaSince(HighResTimeStamp earlier) { return nanoTime - earlier.nanoTime; }
    public double getMicroTimeDeltaSince(HighResTimeStamp earlier) { return getNanoTimeDeltaSince(earlier) / 1e3; }
    public double getMilliTimeDeltaSince(HighResTimeStamp earlier) { return getNanoTimeDeltaSince(earlier) / 1e6; }
    public double getSecondsTimeDeltaSince(HighResTimeStamp earlier) { return getNanoTimeDeltaSince(earlier) / 1e9; }

    public static double getNanoTimeDelta(HighResTimeStamp start, HighResTimeStamp end) { return end.nanoTime - start.nanoTime; }
    public static double getMicroTimeDelta(HighResTimeStamp start, HighResTimeStamp end) { return getNanoTimeDelta(start, end) / 1e3; }
    public static double getMilliTimeDelta(HighResTimeStamp start, HighResTimeStamp end) { return getNanoTimeDelta(start, end) / 1e6; }
    public static double getSecondsTimeDelta(HighResTimeStamp start, HighResTimeStamp end) { return getNanoTimeDelta(start, end) / 1e9; }

    @Override
    public String toString() {
        return "HighResTimeStamp[" + timeMillis + " ms, " + nanoTime + " ns]";
    }
}
