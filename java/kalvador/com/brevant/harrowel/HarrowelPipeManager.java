package com.brevant.harrowel;

import java.util.HashMap;
import java.util.Map;

/** The USB layer's one table of pipes: each open device's mapping under its handle. */
public class HarrowelPipeManager {
    private static final Map<Long, EndpointToPipeMapping> devices = new HashMap<>();

    public HarrowelPipeManager() {
    }

    public static synchronized void addDeviceMapping(long handle, EndpointToPipeMapping mapping) {
        devices.put(handle, mapping);
    }

    /** The pipe of a device's endpoint, or EndpointToPipeMapping.NO_PIPE. */
    public static synchronized int getPipe(long handle, short endpointAddress) {
        EndpointToPipeMapping mapping = devices.get(handle);
        return mapping == null ? EndpointToPipeMapping.NO_PIPE : mapping.getPipe(endpointAddress);
    }

    public static synchronized void removeDeviceMapping(long handle) {
        devices.remove(handle);
    }
}
