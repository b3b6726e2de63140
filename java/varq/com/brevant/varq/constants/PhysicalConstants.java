package com.brevant.varq.constants;

/** Stand-in: physical constants in SI units. */
public class PhysicalConstants {
    public static final double PLANCK_CONSTANT_h = 6.62607015e-34;
    public static final double BOLTZMANN_CONSTANT_k = 1.380649e-23;
    public static final double SPEED_OF_LIGHT_c = 299792458.0;
    public static final double AVOGADRO_NUMBER_N_A = 6.02214076e23;
    public static final double JOULES_PER_ELECTRON_VOLT = 1.602176634e-19;

    public PhysicalConstants() {}

    public static double getPlancksConstant() { return PLANCK_CONSTANT_h; }
    public static double getBoltzmannsConstant() { return BOLTZMANN_CONSTANT_k; }
    public static double getSpeedOfLight() { return SPEED_OF_LIGHT_c; }
    public static double getAvagadrosNumber() { return AVOGADRO_NUMBER_N_A; }
    public static double getJoulesPerElectronVolt() { return JOULES_PER_ELECTRON_VOLT; }
}
