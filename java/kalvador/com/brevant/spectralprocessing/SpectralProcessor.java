package com.brevant.spectralprocessing;

import com.brevant.kalvador.spectra.KalvSpectrum;
import com.brevant.kalvador.spectra.Spectrum;
import com.brevant.kalvador.spectrometer.SpectrometerChannel;
import com.brevant.kalvador.spectrometer.SpectrumHandler;
import standin.Standin;

/**
 * Stand-in of the spectral processor of one channel: it keeps its settings and its dark spectrum,
 * and records every call (standin.Standin) so that tests see what crossed.
 */
public class SpectralProcessor extends SpectrumHandler {
    private final SpectrometerChannel channel;
    private int timeout;
    private int scansToAverage = 1;
    private int smoothingWindowSize;
    private double[] smoothingWindowWeights = new double[0];
    private boolean correctForDetectorNonlinearity;
    private boolean correctForElectricalDark;
    private boolean correctForStrayLight;
    private int externalTriggerMode;
    private int integrationTime;
    private boolean strobeEnable;
    private boolean autoToggleStrobeLampEnable;
    private int strobeDelay;
    private KalvSpectrum darkSpectrum;

    public SpectralProcessor(SpectrometerChannel channel, boolean flag) {
        Standin.record(this, "<init>", "(Lcom/brevant/kalvador/spectrometer/SpectrometerChannel;Z)V", channel, flag);
        this.channel = channel;
    }

    protected SpectralProcessor() {
        this(null, false);
    }

    private void record(String method, String signature, Object... args) {
        Standin.record(this, method, signature, args);
    }

    public void destroyProcessor() { record("destroyProcessor", "()V"); }

    public synchronized KalvSpectrum getKalvSpectrum() {
        record("getKalvSpectrum", "()Lcom/brevant/kalvador/spectra/KalvSpectrum;");
        return darkSpectrum != null ? darkSpectrum : new KalvSpectrum(null);
    }

    public synchronized int setTimeout(int milliseconds) {
        record("setTimeout", "(I)I", milliseconds);
        int previous = timeout;
        timeout = milliseconds;
        return previous;
    }

    /** The spectrum given, processed in place. */
    public Spectrum getSpectrum(Spectrum spectrum) {
        record("getSpectrum", "(Lcom/brevant/kalvador/spectra/Spectrum;)Lcom/brevant/kalvador/spectra/Spectrum;", spectrum);
        return spectrum;
    }

    public Spectrum getSpectrumRaw(Spectrum spectrum) {
        record("getSpectrumRaw", "(Lcom/brevant/kalvador/spectra/Spectrum;)Lcom/brevant/kalvador/spectra/Spectrum;", spectrum);
        return spectrum;
    }

    public void processSpectrum(Spectrum s) { record("processSpectrum", "(Lcom/brevant/kalvador/spectra/Spectrum;)V", s); }
    public void stopAveraging() { record("stopAveraging", "()V"); }
    public void boxcarAverage(Spectrum s) { record("boxcarAverage", "(Lcom/brevant/kalvador/spectra/Spectrum;)V", s); }
    public void correctForStrayLight(Spectrum s) { record("correctForStrayLight", "(Lcom/brevant/kalvador/spectra/Spectrum;)V", s); }
    public void correctForStrayLightRaw(Spectrum s) { record("correctForStrayLightRaw", "(Lcom/brevant/kalvador/spectra/Spectrum;)V", s); }
    public void correctForElectricalDarkSignal(Spectrum s) {
        record("correctForElectricalDarkSignal", "(Lcom/brevant/kalvador/spectra/Spectrum;)V", s);
    }
    public boolean hasNonlinearityCorrectionCoefficients() {
        record("hasNonlinearityCorrectionCoefficients", "()Z");
        return channel != null;
    }
    public void correctForDetectorNonlinearity(Spectrum s) {
        record("correctForDetectorNonlinearity", "(Lcom/brevant/kalvador/spectra/Spectrum;)V", s);
    }

    public synchronized int getScansToAverage() { record("getScansToAverage", "()I"); return scansToAverage; }
    public synchronized void setScansToAverage(int v) { record("setScansToAverage", "(I)V", v); scansToAverage = v; }
    public synchronized boolean isCorrectForDetectorNonlinearity() {
        record("isCorrectForDetectorNonlinearity", "()Z");
        return correctForDetectorNonlinearity;
    }
    public synchronized void setCorrectForDetectorNonlinearity(boolean v) {
        record("setCorrectForDetectorNonlinearity", "(Z)V", v);
        correctForDetectorNonlinearity = v;
    }
    public synchronized int getSmoothingWindowSize() { record("getSmoothingWindowSize", "()I"); return smoothingWindowSize; }
    public synchronized void setSmoothingWindowSize(int v) { record("setSmoothingWindowSize", "(I)V", v); smoothingWindowSize = v; }
    public synchronized boolean isCorrectForElectricalDark() {
        record("isCorrectForElectricalDark", "()Z");
        return correctForElectricalDark;
    }
    public synchronized void setCorrectForElectricalDark(boolean v) {
        record("setCorrectForElectricalDark", "(Z)V", v);
        correctForElectricalDark = v;
    }
    public synchronized void setCorrectForElectricalDark(boolean v, boolean alsoDark) {
        record("setCorrectForElectricalDark", "(ZZ)V", v, alsoDark);
        correctForElectricalDark = v;
    }
    public synchronized boolean isCorrectForStrayLight() { record("isCorrectForStrayLight", "()Z"); return correctForStrayLight; }
    public synchronized void setCorrectForStrayLight(boolean v) { record("setCorrectForStrayLight", "(Z)V", v); correctForStrayLight = v; }
    public synchronized double[] getSmoothingWindowWeights() {
        record("getSmoothingWindowWeights", "()[D");
        return smoothingWindowWeights.clone();
    }
    public synchronized void setSmoothingWindowWeights(double[] w) {
        record("setSmoothingWindowWeights", "([D)V", (Object) w);
        smoothingWindowWeights = w == null ? new double[0] : w.clone();
    }
    public synchronized void setDarkSpectrum(KalvSpectrum dark) {
        record("setDarkSpectrum", "(Lcom/brevant/kalvador/spectra/KalvSpectrum;)V", dark);
        darkSpectrum = dark;
    }
    public synchronized int getExternalTriggerMode() { record("getExternalTriggerMode", "()I"); return externalTriggerMode; }
    public synchronized void setExternalTriggerMode(int v) { record("setExternalTriggerMode", "(I)V", v); externalTriggerMode = v; }
    public synchronized int getIntegrationTime() { record("getIntegrationTime", "()I"); return integrationTime; }
    public synchronized void setIntegrationTime(int v) { record("setIntegrationTime", "(I)V", v); integrationTime = v; }
    public synchronized boolean getStrobeEnable() { record("getStrobeEnable", "()Z"); return strobeEnable; }
    public synchronized boolean getAutoToggleStrobeLampEnable() {
        record("getAutoToggleStrobeLampEnable", "()Z");
        return autoToggleStrobeLampEnable;
    }
    public synchronized void setStrobeEnable(boolean v) { record("setStrobeEnable", "(Z)V", v); strobeEnable = v; }
    public synchronized void setAutoToggleStrobeLampEnable(boolean v) {
        record("setAutoToggleStrobeLampEnable", "(Z)V", v);
        autoToggleStrobeLampEnable = v;
    }
    public synchronized int getStrobeDelay() { record("getStrobeDelay", "()I"); return strobeDelay; }
    public synchronized void setStrobeDelay(int v) { record("setStrobeDelay", "(I)V", v); strobeDelay = v; }

    /** Recorded only: what the ten settings mean is the processor's own. */
    public void setParameters(int i0, boolean b1, boolean b2, boolean b3, int i4, int i5, boolean b6, int i7, int i8,
            boolean b9) {
        record("setParameters", "(IZZZIIZIIZ)V", i0, b1, b2, b3, i4, i5, b6, i7, i8, b9);
    }

    public SpectrometerChannel getSpectrometerChannel() {
        record("getSpectrometerChannel", "()Lcom/brevant/kalvador/spectrometer/SpectrometerChannel;");
        return channel;
    }
    public void attachSource(SpectrumHandler s) { record("attachSource", "(Lcom/brevant/kalvador/spectrometer/SpectrumHandler;)V", s); }
    public void detachSource() { record("detachSource", "()V"); }
    public void stop() { record("stop", "()V"); }

    /** Recorded when the driver calls it; the collector's own calls on its thread are not. The
     *  driver's class declares it, so overriding the deprecated method is intended. */
    @Override
    @SuppressWarnings("deprecation")
    public void finalize() {
        if (!Thread.currentThread().getName().equals("Finalizer")) record("finalize", "()V");
    }
}
