package com.brevant.kalvador.accessories.feltraven.commands;

/** Stand-in of the address of a motion-controller node: an axis index with its description. */
public class Node {
    public static final int AXIS_SINGLE = 0;
    public static final int AXIS_X = 1;
    public static final int AXIS_Y = 2;
    public static final int AXIS_Z = 3;
    public static final int AXIS_ALL = 16;

    private int index;

    public Node() {
        this(AXIS_SINGLE);
    }

    private Node(int index) {
        this.index = index;
    }

    public static Node XAXIS() { return new Node(AXIS_X); }
    public static Node YAXIS() { return new Node(AXIS_Y); }
    public static Node ZAXIS() { return new Node(AXIS_Z); }
    public static Node SINGLE() { return new Node(AXIS_SINGLE); }
    public static Node ALL() { return new Node(AXIS_ALL); }

    public synchronized int getIndex() { return index; }
    public synchronized void setIndex(int index) { this.index = index; }

    public synchronized String getDesc() {
        switch (index) {
            case AXIS_SINGLE: return "single axis";
            case AXIS_X: return "X axis";
            case AXIS_Y: return "Y axis";
            case AXIS_Z: return "Z axis";
            case AXIS_ALL: return "all axes";
            default: return "node " + index;
        }
    }

    @Override
    public String toString() {
        return "Node " + getIndex();
    }
}
