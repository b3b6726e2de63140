package com.brevant.kalvador.api.wrapper;

/** Whether something is supported. */
public class SupportStatus {
    private volatile boolean supported;

    public SupportStatus() {}

    public boolean isSupported() { return supported; }
    public void setSupportedStatus(boolean supported) { this.supported = supported; }
}
