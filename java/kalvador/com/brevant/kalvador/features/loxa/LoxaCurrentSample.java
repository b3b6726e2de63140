package com.brevant.kalvador.features.loxa;

/** Stand-in of one reading of a Loxa 4-20 mA channel: what it was made with, read back. */
public class LoxaCurrentSample {
    private final int channel;
    private final int counts;
    private final float milliamps;

    public LoxaCurrentSample(int channel, int counts, float milliamps) {
        this.channel = channel;
        this.counts = counts;
        this.milliamps = milliamps;
    }

    protected LoxaCurrentSample() {
        this(0, 0, 0f);
    }

    public int getChannel() { return channel; }
    public int getCounts() { return counts; }
    public float getMilliamps() { return milliamps; }

    @Override
    public String toString() {
        return "channel " + channel + ": " + counts + " counts, " + milliamps + " mA";
    }
}
