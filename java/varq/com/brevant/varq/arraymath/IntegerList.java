package com.brevant.varq.arraymath;

import java.util.Vector;

/** Stand-in: a growable list of ints on the Java vector; addValue(index, value) inserts. */
public class IntegerList extends Vector<Integer> {
    public IntegerList() {}

    public void addValue(int index, int value) { add(index, value); }
    public void addValue(int value) { add(value); }
    public int getValue(int index) { return get(index); }
}
