package standin.sim;

import java.util.HashMap;
import java.util.Map;
import java.util.Set;

/**
 * A simulated spectrometer: its identity, its channels, the text slots of its EEPROM (slot 0
 * holds the serial number), the optional features it has and the set point of its detector
 * cooler.
 */
public final class Device {
    public static final int EEPROM_SLOTS = 31;

    public final String name;
    public final String serialNumber;
    public final String firmwareVersion;
    public final Channel[] channels;
    private final Set<String> features;
    private final Map<String, Object> controllers = new HashMap<>();
    private final String[] eeprom = new String[EEPROM_SLOTS];
    private double detectorSetPointCelsius = 20;

    Device(String name, String serialNumber, String firmwareVersion, Set<String> features, Channel... channels) {
        this.name = name;
        this.serialNumber = serialNumber;
        this.firmwareVersion = firmwareVersion;
        this.features = features;
        this.channels = channels;
        java.util.Arrays.fill(eeprom, "");
        eeprom[0] = serialNumber;
    }

    public Channel channel(int index) {
        if (index < 0 || index >= channels.length)
            throw new IllegalArgumentException(name + " has no channel " + index);
        return channels[index];
    }

    public boolean supports(String feature) { return features.contains(feature); }

    /** The controller of a feature that the device has, the same object every time; else null. */
    public synchronized <T> T controller(String feature, Class<T> type) {
        if (!supports(feature)) return null;
        return type.cast(controllers.computeIfAbsent(feature, f -> FeatureControllers.make(f, this, type)));
    }

    public synchronized String eepromSlot(int slot) { return eeprom[checkSlot(slot)]; }

    public synchronized void setEepromSlot(int slot, String text) {
        if (text == null) throw new IllegalArgumentException("no text for EEPROM slot " + slot);
        eeprom[checkSlot(slot)] = text;
    }

    private int checkSlot(int slot) {
        if (slot < 0 || slot >= EEPROM_SLOTS) throw new IllegalArgumentException(name + " has no EEPROM slot " + slot);
        return slot;
    }

    public synchronized double detectorSetPointCelsius() { return detectorSetPointCelsius; }

    public synchronized void setDetectorSetPointCelsius(double celsius) {
        if (!supports("ThermoElectric")) throw new IllegalStateException(name + " has no detector cooler");
        detectorSetPointCelsius = celsius;
    }
}
