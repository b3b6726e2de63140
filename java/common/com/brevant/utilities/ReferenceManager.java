package com.brevant.utilities;

import java.util.HashMap;
import java.util.Map;

/**
 * Counts the registrations of the native side's global references, keyed by the reference's
 * value. An entry leaves the map when its count reaches 0 (the JVM reuses reference values), and a
 * key that was never registered answers -1, so a stray release can never let the native side
 * delete a reference that someone else still holds.
 */
public class ReferenceManager {
    private static final class Entry {
        final String label;
        int count;

        Entry(String label) {
            this.label = label;
        }
    }

    private static volatile ReferenceManager current;
    private static volatile String[] lastMainArguments;

    private final Map<Long, Entry> entries = new HashMap<>();
    private volatile boolean verbose;

    public ReferenceManager() {
        synchronized (ReferenceManager.class) {
            if (current == null) current = this;  // the bridge makes the first one
        }
    }

    public synchronized int addReference(String label, long reference) {
        Entry entry = entries.computeIfAbsent(reference, key -> new Entry(label));
        entry.count++;
        if (verbose) System.out.println("add " + label.trim() + " " + reference + " -> " + entry.count);
        return entry.count;
    }

    public synchronized int removeReference(long reference) {
        Entry entry = entries.get(reference);
        if (entry == null) return -1;
        entry.count--;
        if (entry.count == 0) entries.remove(reference);
        if (verbose) System.out.println("remove " + entry.label.trim() + " " + reference + " -> " + entry.count);
        return entry.count;
    }

    public synchronized void printReferenceMap() {
        for (Map.Entry<Long, Entry> e : entries.entrySet())
            System.out.println(e.getValue().label.trim() + " " + e.getKey() + " " + e.getValue().count);
    }

    public static void main(String[] args) {
        lastMainArguments = args.clone();
    }

    public void setVerbose(boolean verbose) {
        this.verbose = verbose;
    }

    // ---- inspection for tests; the native side never calls these ----

    /** The first counter made in this VM (the bridge's), or null. */
    public static ReferenceManager current() {
        return current;
    }

    public static String[] lastMainArguments() {
        return lastMainArguments;
    }

    /** All registrations still held. */
    public synchronized int liveCount() {
        int total = 0;
        for (Entry e : entries.values()) total += e.count;
        return total;
    }

    public synchronized int countOf(long reference) {
        Entry entry = entries.get(reference);
        return entry == null ? 0 : entry.count;
    }

    public synchronized String labelOf(long reference) {
        Entry entry = entries.get(reference);
        return entry == null ? null : entry.label;
    }

    public synchronized boolean isVerbose() {
        return verbose;
    }
}
