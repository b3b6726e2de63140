package com.brevant.kalvador.interfaces;

/** Stand-in of a feature's status event: an id, a command text, a lifespan and its birth time. */
public class FeatureEvent {
    private final String serialNumber;
    private final long birthTime;
    private long lifespan;
    private int id;
    private String featureCommand;

    public FeatureEvent(String serialNumber, int id, String featureCommand) {
        this.serialNumber = serialNumber;
        this.birthTime = System.currentTimeMillis();
        this.id = id;
        this.featureCommand = featureCommand;
    }

    public synchronized void setLifespan(long ms) { lifespan = ms; }
    public synchronized long getLifespan() { return lifespan; }
    public synchronized int getID() { return id; }
    public synchronized void setID(int id) { this.id = id; }
    public synchronized void setFeatureCommand(String command) { featureCommand = command; }
    public synchronized String getFeatureCommand() { return featureCommand; }
    public long getBirthTime() { return birthTime; }
    public String getSerialNumber() { return serialNumber; }

    @Override
    public synchronized String toString() {
        return "#" + id + " " + featureCommand;
    }
}
