package com.brevant.varq.arraymath;

import java.util.Vector;

/** Stand-in: a growable list of doubles on the Java vector; addValue(index, value) inserts. */
public class DoubleList extends Vector<Double> {
    public DoubleList() {}

    public void addValue(int index, double value) { add(index, value); }
    public void addValue(double value) { add(value); }
    public double getValue(int index) { return get(index); }
}
