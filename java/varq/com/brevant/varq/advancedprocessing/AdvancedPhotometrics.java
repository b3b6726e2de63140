package com.brevant.varq.advancedprocessing;

import standin.Standin;
import standin.colorimetry.SpectralMath;

/**
 * Stand-in: photometry with the luminous efficiency function that the caller gives. Luminous flux
 * is K_m times the integral of the spectral power (W/nm) times V over the spectrum's wavelengths
 * (V interpolated onto them, 0 outside its own); intensity is flux per steradian, illuminance flux
 * per square metre, luminance intensity per square metre. The radiometric, energy and photon
 * figures are not computed: they refuse with an UnsupportedOperationException.
 */
public class AdvancedPhotometrics {
    public AdvancedPhotometrics() {
        Standin.log(this, "<init>", "()V");
    }
    public static double computeLuminousFluxLumen(double[] wavelengths, double[] wattsPerNm, double[] vWavelengths, double[] v, double km) {
        Standin.log(AdvancedPhotometrics.class, "computeLuminousFluxLumen", "([D[D[D[DD)D", wavelengths, wattsPerNm, vWavelengths, v, km);
        return luminousFlux(wavelengths, wattsPerNm, vWavelengths, v, km);
    }
    public static double computeLuminousIntensityCandela(double[] wavelengths, double[] wattsPerNm, double[] vWavelengths, double[] v, double km, double steradians) {
        Standin.log(AdvancedPhotometrics.class, "computeLuminousIntensityCandela", "([D[D[D[DDD)D", wavelengths, wattsPerNm, vWavelengths, v, km, steradians);
        return per(luminousFlux(wavelengths, wattsPerNm, vWavelengths, v, km), steradians, "solid angle");
    }
    public static double computeLuminousIntensityCandela(double lumens, double steradians) {
        Standin.log(AdvancedPhotometrics.class, "computeLuminousIntensityCandela", "(DD)D", lumens, steradians);
        return per(lumens, steradians, "solid angle");
    }
    public static double computeIlluminanceLux(double[] wavelengths, double[] wattsPerNm, double[] vWavelengths, double[] v, double km, double areaSquareMeters) {
        Standin.log(AdvancedPhotometrics.class, "computeIlluminanceLux", "([D[D[D[DDD)D", wavelengths, wattsPerNm, vWavelengths, v, km, areaSquareMeters);
        return per(luminousFlux(wavelengths, wattsPerNm, vWavelengths, v, km), areaSquareMeters, "area");
    }
    public static double computeIlluminanceLux(double lumens, double areaSquareMeters) {
        Standin.log(AdvancedPhotometrics.class, "computeIlluminanceLux", "(DD)D", lumens, areaSquareMeters);
        return per(lumens, areaSquareMeters, "area");
    }
    public static double computeLuminanceCandelaPerSquareMeter(double[] wavelengths, double[] wattsPerNm, double[] vWavelengths, double[] v, double km, double steradians, double areaSquareMeters) {
        Standin.log(AdvancedPhotometrics.class, "computeLuminanceCandelaPerSquareMeter", "([D[D[D[DDDD)D", wavelengths, wattsPerNm, vWavelengths, v, km, steradians, areaSquareMeters);
        return per(per(luminousFlux(wavelengths, wattsPerNm, vWavelengths, v, km), steradians, "solid angle"), areaSquareMeters, "area");
    }
    public static double computeLuminanceCandelaPerSquareMeter(double candela, double areaSquareMeters) {
        Standin.log(AdvancedPhotometrics.class, "computeLuminanceCandelaPerSquareMeter", "(DD)D", candela, areaSquareMeters);
        return per(candela, areaSquareMeters, "area");
    }
    public static double compute_uWattPerCmSquared(double[] a0, double[] a1, double a2, double a3, com.brevant.varq.numericalmethods.IntegrationMethod a4) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_uWattPerCmSquared", "([D[DDDLcom/brevant/varq/numericalmethods/IntegrationMethod;)D", a0, a1, a2, a3, a4);
    }
    public static double compute_WattPerMSquared(double[] a0, double[] a1, double a2, double a3, com.brevant.varq.numericalmethods.IntegrationMethod a4) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_WattPerMSquared", "([D[DDDLcom/brevant/varq/numericalmethods/IntegrationMethod;)D", a0, a1, a2, a3, a4);
    }
    public static double[] compute_WattsPerCmSquared(double[] a0) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_WattsPerCmSquared", "([D)[D", a0);
    }
    public static double[] compute_WattsPerMSquared(double[] a0) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_WattsPerMSquared", "([D)[D", a0);
    }
    public static double compute_uJoulesPerCmSquared(double[] a0, double[] a1, double a2, double a3, com.brevant.varq.numericalmethods.IntegrationMethod a4, double a5) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_uJoulesPerCmSquared", "([D[DDDLcom/brevant/varq/numericalmethods/IntegrationMethod;D)D", a0, a1, a2, a3, a4, a5);
    }
    public static double compute_uJoulesPerCmSquared(double a0, double a1) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_uJoulesPerCmSquared", "(DD)D", a0, a1);
    }
    public static double compute_JoulesPerMSquared(double a0, double a1) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_JoulesPerMSquared", "(DD)D", a0, a1);
    }
    public static double[] compute_uJoulesPerCmSquaredPerNm(double[] a0, double a1) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_uJoulesPerCmSquaredPerNm", "([DD)[D", a0, a1);
    }
    public static double[] compute_uJoulesPerNm(double[] a0, double a1, double a2) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_uJoulesPerNm", "([DDD)[D", a0, a1, a2);
    }
    public static double[] compute_JoulesPerNm(double[] a0, double a1, double a2) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_JoulesPerNm", "([DDD)[D", a0, a1, a2);
    }
    public static double[] compute_JoulesPerCmSquaredNm(double[] a0, double a1) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_JoulesPerCmSquaredNm", "([DD)[D", a0, a1);
    }
    public static double[] compute_JoulesPerMSquaredNm(double[] a0, double a1) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_JoulesPerMSquaredNm", "([DD)[D", a0, a1);
    }
    public static double compute_uWatt(double[] a0, double[] a1, double a2, double a3, com.brevant.varq.numericalmethods.IntegrationMethod a4, double a5) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_uWatt", "([D[DDDLcom/brevant/varq/numericalmethods/IntegrationMethod;D)D", a0, a1, a2, a3, a4, a5);
    }
    public static double compute_uWatt(double a0, double a1) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_uWatt", "(DD)D", a0, a1);
    }
    public static double compute_Watt(double a0, double a1) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_Watt", "(DD)D", a0, a1);
    }
    public static double[] compute_uWattPerNm(double[] a0, double a1) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_uWattPerNm", "([DD)[D", a0, a1);
    }
    public static double[] compute_WattPerNm(double[] a0, double a1) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_WattPerNm", "([DD)[D", a0, a1);
    }
    public static double compute_uJoules(double[] a0, double[] a1, double a2, double a3, com.brevant.varq.numericalmethods.IntegrationMethod a4, double a5, double a6) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_uJoules", "([D[DDDLcom/brevant/varq/numericalmethods/IntegrationMethod;DD)D", a0, a1, a2, a3, a4, a5, a6);
    }
    public static double compute_uJoules(double a0, double a1) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_uJoules", "(DD)D", a0, a1);
    }
    public static double compute_Joules(double a0, double a1) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_Joules", "(DD)D", a0, a1);
    }
    public static double computeElectronVolts_eV(double[] a0, double[] a1, double a2, double a3, com.brevant.varq.numericalmethods.IntegrationMethod a4, double a5, double a6) {
        throw Standin.refuse(AdvancedPhotometrics.class, "computeElectronVolts_eV", "([D[DDDLcom/brevant/varq/numericalmethods/IntegrationMethod;DD)D", a0, a1, a2, a3, a4, a5, a6);
    }
    public static double[] computeElectronVolts_eVNm(double[] a0, double a1, double a2) {
        throw Standin.refuse(AdvancedPhotometrics.class, "computeElectronVolts_eVNm", "([DDD)[D", a0, a1, a2);
    }
    public static double computeElectronVolts_eV(double a0) {
        throw Standin.refuse(AdvancedPhotometrics.class, "computeElectronVolts_eV", "(D)D", a0);
    }
    public static double compute_dBm(double[] a0, double[] a1, double a2, double a3, com.brevant.varq.numericalmethods.IntegrationMethod a4, double a5) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_dBm", "([D[DDDLcom/brevant/varq/numericalmethods/IntegrationMethod;D)D", a0, a1, a2, a3, a4, a5);
    }
    public static double[] compute_dBmNm(double[] a0, double a1) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_dBmNm", "([DD)[D", a0, a1);
    }
    public static double compute_dBm(double a0, double a1) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_dBm", "(DD)D", a0, a1);
    }
    public static double computePhotonsPerCmSquaredPerSecond(double[] a0, double[] a1, double a2, double a3, com.brevant.varq.numericalmethods.IntegrationMethod a4) {
        throw Standin.refuse(AdvancedPhotometrics.class, "computePhotonsPerCmSquaredPerSecond", "([D[DDDLcom/brevant/varq/numericalmethods/IntegrationMethod;)D", a0, a1, a2, a3, a4);
    }
    public static double computeTotalPhotons(double[] a0, double[] a1, double a2, double a3, com.brevant.varq.numericalmethods.IntegrationMethod a4, double a5, double a6) {
        throw Standin.refuse(AdvancedPhotometrics.class, "computeTotalPhotons", "([D[DDDLcom/brevant/varq/numericalmethods/IntegrationMethod;DD)D", a0, a1, a2, a3, a4, a5, a6);
    }
    public static double[] computeTotalPhotonsNm(double[] a0, double[] a1, double a2, double a3) {
        throw Standin.refuse(AdvancedPhotometrics.class, "computeTotalPhotonsNm", "([D[DDD)[D", a0, a1, a2, a3);
    }
    public static double computeTotalPhotons(double a0, double a1, double a2) {
        throw Standin.refuse(AdvancedPhotometrics.class, "computeTotalPhotons", "(DDD)D", a0, a1, a2);
    }
    public static double computeMolesOfPhotons(double[] a0, double[] a1, double a2, double a3, com.brevant.varq.numericalmethods.IntegrationMethod a4, double a5, double a6) {
        throw Standin.refuse(AdvancedPhotometrics.class, "computeMolesOfPhotons", "([D[DDDLcom/brevant/varq/numericalmethods/IntegrationMethod;DD)D", a0, a1, a2, a3, a4, a5, a6);
    }
    public static double[] computeMolesOfPhotons(double[] a0, double[] a1, double a2, double a3) {
        throw Standin.refuse(AdvancedPhotometrics.class, "computeMolesOfPhotons", "([D[DDD)[D", a0, a1, a2, a3);
    }
    public static double[] compute_uMolesOfPhotons(double[] a0, double[] a1, double a2, double a3) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_uMolesOfPhotons", "([D[DDD)[D", a0, a1, a2, a3);
    }
    public static double[] compute_uMolesOfPhotons_per_m2_sec_nm(double[] a0, double[] a1, double a2, double a3) {
        throw Standin.refuse(AdvancedPhotometrics.class, "compute_uMolesOfPhotons_per_m2_sec_nm", "([D[DDD)[D", a0, a1, a2, a3);
    }
    public static double computeMolesOfPhotons(double a0) {
        throw Standin.refuse(AdvancedPhotometrics.class, "computeMolesOfPhotons", "(D)D", a0);
    }
    public static double computePARmicromoles(double[] a0, double[] a1, double a2, double a3, com.brevant.varq.numericalmethods.IntegrationMethod a4, double a5, double a6) {
        throw Standin.refuse(AdvancedPhotometrics.class, "computePARmicromoles", "([D[DDDLcom/brevant/varq/numericalmethods/IntegrationMethod;DD)D", a0, a1, a2, a3, a4, a5, a6);
    }
    public static double computePARmicromolesPerMeterSquaredPerSeconds(double[] a0, double[] a1, double a2, double a3, com.brevant.varq.numericalmethods.IntegrationMethod a4, double a5, double a6) {
        throw Standin.refuse(AdvancedPhotometrics.class, "computePARmicromolesPerMeterSquaredPerSeconds", "([D[DDDLcom/brevant/varq/numericalmethods/IntegrationMethod;DD)D", a0, a1, a2, a3, a4, a5, a6);
    }
    public static double computePARmicromoles(double[] a0, double[] a1, com.brevant.varq.numericalmethods.IntegrationMethod a2, double a3, double a4) {
        throw Standin.refuse(AdvancedPhotometrics.class, "computePARmicromoles", "([D[DLcom/brevant/varq/numericalmethods/IntegrationMethod;DD)D", a0, a1, a2, a3, a4);
    }
    public static double computePARmicromolesPerMeterSquaredPerSeconds(double[] a0, double[] a1, com.brevant.varq.numericalmethods.IntegrationMethod a2, double a3, double a4) {
        throw Standin.refuse(AdvancedPhotometrics.class, "computePARmicromolesPerMeterSquaredPerSeconds", "([D[DLcom/brevant/varq/numericalmethods/IntegrationMethod;DD)D", a0, a1, a2, a3, a4);
    }

    private static double luminousFlux(double[] wavelengths, double[] wattsPerNm, double[] vWavelengths, double[] v,
                                       double km) {
        SpectralMath.checkAxis(wavelengths, wattsPerNm);
        SpectralMath.checkAxis(vWavelengths, v);
        return km * SpectralMath.integral(wavelengths, SpectralMath.multiply(wattsPerNm,
            SpectralMath.onto(wavelengths, vWavelengths, v)));
    }

    private static double per(double amount, double divisor, String what) {
        if (!(divisor > 0) || Double.isInfinite(divisor))
            throw new IllegalArgumentException("a " + what + " must be above 0, not " + divisor);
        return amount / divisor;
    }
}
