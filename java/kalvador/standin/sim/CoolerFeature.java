package standin.sim;

import com.brevant.kalvador.features.thermoelectric.ThermoElectric;

/**
 * The detector cooler of a simulated device. Its set point is the device's (the facade sets the
 * same one); a set point outside the limits is refused. With the cooler on, the detector sits at
 * the set point, else at the ambient temperature.
 */
final class CoolerFeature implements ThermoElectric {
    static final double MINIMUM_CELSIUS = -10;
    static final double MAXIMUM_CELSIUS = 25;
    static final double AMBIENT_CELSIUS = 22.5;

    private final Device device;
    private boolean cooling;
    private boolean fan;
    private boolean saved;
    private int saturationIntensity;

    CoolerFeature(Device device) {
        this.device = device;
        this.saturationIntensity = device.channel(0).maxIntensity();
    }

    @Override public synchronized void setTECEnable(boolean on) { cooling = on; }
    @Override public synchronized void setFanEnable(boolean on) { fan = on; }

    @Override public synchronized double getDetectorTemperatureCelsius() {
        return cooling ? device.detectorSetPointCelsius() : AMBIENT_CELSIUS;
    }

    @Override public double getDetectorTemperatureSetPointCelsius() { return device.detectorSetPointCelsius(); }

    @Override public void setDetectorSetPointCelsius(double celsius) {
        if (!(celsius >= MINIMUM_CELSIUS && celsius <= MAXIMUM_CELSIUS))
            throw new IllegalArgumentException("set point " + celsius + " C is outside " + MINIMUM_CELSIUS + " to " + MAXIMUM_CELSIUS);
        device.setDetectorSetPointCelsius(celsius);
    }

    @Override public double getSetPointMinimumCelsius() { return MINIMUM_CELSIUS; }
    @Override public double getSetPointMaximumCelsius() { return MAXIMUM_CELSIUS; }
    @Override public double getSetPointIncrementCelsius() { return 0.1; }
    @Override public boolean isSaveTECStateEnabled() { return true; }
    @Override public synchronized void saveTECState() { saved = true; }

    @Override public synchronized int getSaturationIntensity() { return saturationIntensity; }

    /** Takes an intensity within the detector's range; the text is a note that the device ignores. */
    @Override public synchronized boolean setSaturationIntensity(int intensity, String text) {
        if (intensity <= 0 || intensity > device.channel(0).maxIntensity()) return false;
        saturationIntensity = intensity;
        return true;
    }

    @Override public synchronized String toString() {
        return "ThermoElectric of " + device.name + ": cooler " + (cooling ? "on" : "off") + ", fan "
            + (fan ? "on" : "off") + (saved ? ", saved" : "");
    }
}
