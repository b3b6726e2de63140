package com.brevant.harrowel;

import java.util.HashMap;
import java.util.Map;

/** One device's table from endpoint address to pipe number. */
public class EndpointToPipeMapping {
    /** What getPipe answers for an endpoint that the table does not hold. */
    public static final int NO_PIPE = -1;

    private final Map<Short, Integer> pipes = new HashMap<>();

    public EndpointToPipeMapping() {
    }

    public synchronized void addMapping(int pipe, short endpointAddress) {
        pipes.put(endpointAddress, pipe);
    }

    public synchronized int getPipe(short endpointAddress) {
        return pipes.getOrDefault(endpointAddress, NO_PIPE);
    }
}
