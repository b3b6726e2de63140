package com.brevant.kalvador.api.wrapper;

import standin.Standin;

/** Stand-in of the reduced facade: five test methods and the basic operations of Wrapper. */
public class WrapperLinux64 {
    private final Wrapper facade = new Wrapper();

    public WrapperLinux64() {}

    public void test1() { Standin.record(this, "test1", "()V"); }
    public void test2(int value) { Standin.record(this, "test2", "(I)V", value); }
    public void test3(String text) { Standin.record(this, "test3", "(Ljava/lang/String;)V", text); }
    public String test4() { return "test4"; }
    public int test5() { return 5; }

    public int openAllSpectrometers() { return facade.openAllSpectrometers(); }
    public String getSerialNumber(int i) { return facade.getSerialNumber(i); }
    public void setIntegrationTime(int i, int usec) { facade.setIntegrationTime(i, usec); }
    public void setIntegrationTime(int i, int c, int usec) { facade.setIntegrationTime(i, c, usec); }
    public double[] getSpectrum(int i) { return facade.getSpectrum(i); }
    public double[] getSpectrum(int i, int c) { return facade.getSpectrum(i, c); }
}
