package com.brevant.kalvador.features.loxa;

/** Stand-in of one reading of a Loxa voltage channel: what it was made with, read back. */
public class LoxaVoltageSample {
    private final int channel;
    private final int counts;
    private final float volts;

    public LoxaVoltageSample(int channel, int counts, float volts) {
        this.channel = channel;
        this.counts = counts;
        this.volts = volts;
    }

    protected LoxaVoltageSample() {
        this(0, 0, 0f);
    }

    public int getCounts() { return counts; }
    public float getVolts() { return volts; }
    public int getChannel() { return channel; }

    @Override
    public String toString() {
        return "channel " + channel + ": " + counts + " counts, " + volts + " V";
    }
}
