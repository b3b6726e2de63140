package standin.sim;

/** A simulated spectrometer: its identity and its channels. */
public final class Device {
    public final String name;
    public final String serialNumber;
    public final String firmwareVersion;
    public final Channel[] channels;

    Device(String name, String serialNumber, String firmwareVersion, Channel... channels) {
        this.name = name;
        this.serialNumber = serialNumber;
        this.firmwareVersion = firmwareVersion;
        this.channels = channels;
    }

    public Channel channel(int index) {
        if (index < 0 || index >= channels.length)
            throw new IllegalArgumentException(name + " has no channel " + index);
        return channels[index];
    }
}
