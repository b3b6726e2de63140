package standin.sim;

import com.brevant.kalvador.features.version.Version;
import com.brevant.kalvador.interfaces.AcquisitionListener;
import java.util.ArrayList;
import java.util.List;

/** The version of a simulated device: its firmware version, and the listeners it was given. */
final class VersionFeature implements Version {
    private final Device device;
    private final List<AcquisitionListener> listeners = new ArrayList<>();

    VersionFeature(Device device) { this.device = device; }

    @Override public boolean isAdvancedVersion() { return false; }
    @Override public String getFirmwareVersion() { return device.firmwareVersion; }

    @Override public synchronized void addAcquisitionListener(AcquisitionListener listener) {
        if (listener != null && !listeners.contains(listener)) listeners.add(listener);
    }

    @Override public synchronized void removeAcquisitionListener(AcquisitionListener listener) {
        listeners.remove(listener);
    }

    @Override public synchronized String toString() {
        return "Version of " + device.name + ", " + listeners.size() + " listener(s)";
    }
}
