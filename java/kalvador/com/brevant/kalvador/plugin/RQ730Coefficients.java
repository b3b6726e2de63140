package com.brevant.kalvador.plugin;

import java.util.Arrays;
import standin.Standin;

/**
 * Stand-in of the RQ730 light source's coefficient set: one value per information slot (the two
 * temperature-calibration constants, then the sixteen oxygen-probe values), all zero when made.
 */
public class RQ730Coefficients {
    public static final int TEMP_CAL_COEF_1 = 0;
    public static final int TEMP_CAL_COEF_0 = 1;
    public static final int O2_PROBE_IO_NO = 2;
    public static final int O2_PROBE_IO_0 = 3;
    public static final int O2_PROBE_IO_1 = 4;
    public static final int O2_PROBE_IO_2 = 5;
    public static final int O2_PROBE_K_NO = 6;
    public static final int O2_PROBE_K_0 = 7;
    public static final int O2_PROBE_K_1 = 8;
    public static final int O2_PROBE_K_2 = 9;
    public static final int O2_PROBE_K1_NO = 10;
    public static final int O2_PROBE_K1_0 = 11;
    public static final int O2_PROBE_K1_1 = 12;
    public static final int O2_PROBE_K1_2 = 13;
    public static final int O2_PROBE_K2_NO = 14;
    public static final int O2_PROBE_K2_0 = 15;
    public static final int O2_PROBE_K2_1 = 16;
    public static final int O2_PROBE_K2_2 = 17;
    public static final int NUM_SLOTS = 18;

    private final double[] slots = new double[NUM_SLOTS];

    public RQ730Coefficients() {}

    public synchronized double getTemperatureCalibrationConstant1() { return slots[TEMP_CAL_COEF_1]; }
    public synchronized void setTemperatureCalibrationConstant1(double v) { slots[TEMP_CAL_COEF_1] = v; }
    public synchronized double getTemperatureCalibrationConstant0() { return slots[TEMP_CAL_COEF_0]; }
    public synchronized void setTemperatureCalibrationConstant0(double v) { slots[TEMP_CAL_COEF_0] = v; }

    /** Takes the oxygen-probe values from the front of `c`; the call is recorded as given. */
    public synchronized void setO2ProbeCalibrationCoefficients(double[] c) {
        Standin.record(this, "setO2ProbeCalibrationCoefficients", "([D)V", (Object) c);
        if (c != null) System.arraycopy(c, 0, slots, O2_PROBE_IO_NO, Math.min(c.length, NUM_SLOTS - O2_PROBE_IO_NO));
    }

    public synchronized double[] getO2ProbeCalibrationCoefficients() {
        return Arrays.copyOfRange(slots, O2_PROBE_IO_NO, NUM_SLOTS);
    }

    public synchronized double geto2_IO_No() { return slots[O2_PROBE_IO_NO]; }
    public synchronized void seto2_IO_No(double v) { slots[O2_PROBE_IO_NO] = v; }
    public synchronized double geto2_IO_0() { return slots[O2_PROBE_IO_0]; }
    public synchronized void seto2_IO_0(double v) { slots[O2_PROBE_IO_0] = v; }
    public synchronized double geto2_IO_1() { return slots[O2_PROBE_IO_1]; }
    public synchronized void seto2_IO_1(double v) { slots[O2_PROBE_IO_1] = v; }
    public synchronized double geto2_IO_2() { return slots[O2_PROBE_IO_2]; }
    public synchronized void seto2_IO_2(double v) { slots[O2_PROBE_IO_2] = v; }
    public synchronized double geto2_K_No() { return slots[O2_PROBE_K_NO]; }
    public synchronized void seto2_K_No(double v) { slots[O2_PROBE_K_NO] = v; }
    public synchronized double geto2_K_0() { return slots[O2_PROBE_K_0]; }
    public synchronized void seto2_K_0(double v) { slots[O2_PROBE_K_0] = v; }
    public synchronized double geto2_K_1() { return slots[O2_PROBE_K_1]; }
    public synchronized void seto2_K_1(double v) { slots[O2_PROBE_K_1] = v; }
    public synchronized double geto2_K_2() { return slots[O2_PROBE_K_2]; }
    public synchronized void seto2_K_2(double v) { slots[O2_PROBE_K_2] = v; }
    public synchronized double geto2_K1_No() { return slots[O2_PROBE_K1_NO]; }
    public synchronized void seto2_K1_No(double v) { slots[O2_PROBE_K1_NO] = v; }
    public synchronized double geto2_K1_0() { return slots[O2_PROBE_K1_0]; }
    public synchronized void seto2_K1_0(double v) { slots[O2_PROBE_K1_0] = v; }
    public synchronized double geto2_K1_1() { return slots[O2_PROBE_K1_1]; }
    public synchronized void seto2_K1_1(double v) { slots[O2_PROBE_K1_1] = v; }
    public synchronized double geto2_K1_2() { return slots[O2_PROBE_K1_2]; }
    public synchronized void seto2_K1_2(double v) { slots[O2_PROBE_K1_2] = v; }
    public synchronized double geto2_K2_No() { return slots[O2_PROBE_K2_NO]; }
    public synchronized void seto2_K2_No(double v) { slots[O2_PROBE_K2_NO] = v; }
    public synchronized double geto2_K2_0() { return slots[O2_PROBE_K2_0]; }
    public synchronized void seto2_K2_0(double v) { slots[O2_PROBE_K2_0] = v; }
    public synchronized double geto2_K2_1() { return slots[O2_PROBE_K2_1]; }
    public synchronized void seto2_K2_1(double v) { slots[O2_PROBE_K2_1] = v; }
    public synchronized double geto2_K2_2() { return slots[O2_PROBE_K2_2]; }
    public synchronized void seto2_K2_2(double v) { slots[O2_PROBE_K2_2] = v; }

    @Override
    public String toString() {
        return "RQ730Coefficients" + Arrays.toString(slots);
    }
}
