package com.brevant.kalvador.spectrometer.vrd;

/** Stand-in of the VRD adapter's coefficient set: each property keeps the value last set. */
public class VRDCoefficients {
    private double lenIntercept;
    private double lenFirst;
    private double lenSecond;
    private double intercept;
    private double first;
    private double second;
    private double defaultIntercept;
    private double defaultFirst;
    private double defaultSecond;
    private double pivotWavelength;
    private double phaseIntercept;
    private double phaseFirst;
    private double phaseSecond;
    private double phaseThird;
    private double phaseRangeStart;
    private double phaseRangeEnd;
    private double phaseInterceptOut;
    private double phaseFirstOut;
    private double phaseSecondOut;
    private double phaseThirdOut;
    private double calibrateWLStart;
    private double calibrateWLEnd;
    private int numberOfPhasePoints;
    private double phaseStart;
    private double phaseEnd;
    private double phaseStep;
    private double[] phasePoints = new double[0];
    private int scanDirection;
    private double finesse;
    private double mirrorWLLow;
    private double mirrorWLHigh;

    public VRDCoefficients() {}

    public void setLenIntercept(double v) { lenIntercept = v; }
    public double getLenIntercept() { return lenIntercept; }
    public void setLenFirst(double v) { lenFirst = v; }
    public double getLenFirst() { return lenFirst; }
    public void setLenSecond(double v) { lenSecond = v; }
    public double getLenSecond() { return lenSecond; }
    public void setIntercept(double v) { intercept = v; }
    public double getIntercept() { return intercept; }
    public void setFirst(double v) { first = v; }
    public double getFirst() { return first; }
    public void setSecond(double v) { second = v; }
    public double getSecond() { return second; }
    public void setDefaultIntercept(double v) { defaultIntercept = v; }
    public double getDefaultIntercept() { return defaultIntercept; }
    public void setDefaultFirst(double v) { defaultFirst = v; }
    public double getDefaultFirst() { return defaultFirst; }
    public void setDefaultSecond(double v) { defaultSecond = v; }
    public double getDefaultSecond() { return defaultSecond; }
    public void setPivotWavelength(double v) { pivotWavelength = v; }
    public double getPivotWavelength() { return pivotWavelength; }
    public void setPhaseIntercept(double v) { phaseIntercept = v; }
    public double getPhaseIntercept() { return phaseIntercept; }
    public void setPhaseFirst(double v) { phaseFirst = v; }
    public double getPhaseFirst() { return phaseFirst; }
    public void setPhaseSecond(double v) { phaseSecond = v; }
    public double getPhaseSecond() { return phaseSecond; }
    public void setPhaseThird(double v) { phaseThird = v; }
    public double getPhaseThird() { return phaseThird; }
    public void setPhaseRangeStart(double v) { phaseRangeStart = v; }
    public double getPhaseRangeStart() { return phaseRangeStart; }
    public void setPhaseRangeEnd(double v) { phaseRangeEnd = v; }
    public double getPhaseRangeEnd() { return phaseRangeEnd; }
    public void setPhaseInterceptOut(double v) { phaseInterceptOut = v; }
    public double getPhaseInterceptOut() { return phaseInterceptOut; }
    public void setPhaseFirstOut(double v) { phaseFirstOut = v; }
    public double getPhaseFirstOut() { return phaseFirstOut; }
    public void setPhaseSecondOut(double v) { phaseSecondOut = v; }
    public double getPhaseSecondOut() { return phaseSecondOut; }
    public void setPhaseThirdOut(double v) { phaseThirdOut = v; }
    public double getPhaseThirdOut() { return phaseThirdOut; }
    public void setCalibrateWLStart(double v) { calibrateWLStart = v; }
    public double getCalibrateWLStart() { return calibrateWLStart; }
    public void setCalibrateWLEnd(double v) { calibrateWLEnd = v; }
    public double getCalibrateWLEnd() { return calibrateWLEnd; }
    public void setNumberOfPhasePoints(int v) { numberOfPhasePoints = v; }
    public int getNumberOfPhasePoints() { return numberOfPhasePoints; }
    public void setPhaseStart(double v) { phaseStart = v; }
    public double getPhaseStart() { return phaseStart; }
    public void setPhaseEnd(double v) { phaseEnd = v; }
    public double getPhaseEnd() { return phaseEnd; }
    public void setPhaseStep(double v) { phaseStep = v; }
    public double getPhaseStep() { return phaseStep; }
    public void setPhasePoints(double[] v) { phasePoints = v.clone(); }
    public double[] getPhasePoints() { return phasePoints.clone(); }
    public void setScanDirection(int v) { scanDirection = v; }
    public int getScanDirection() { return scanDirection; }
    public void setFinesse(double v) { finesse = v; }
    public double getFinesse() { return finesse; }
    public void setMirrorWLLow(double v) { mirrorWLLow = v; }
    public double getMirrorWLLow() { return mirrorWLLow; }
    public void setMirrorWLHigh(double v) { mirrorWLHigh = v; }
    public double getMirrorWLHigh() { return mirrorWLHigh; }
}
