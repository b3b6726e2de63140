package com.brevant.varq.iostreams;

/** Stand-in: a file name and a hash text, as given. */
public class BVXSignature {
    private final String fileName;
    private final String hash;

    public BVXSignature(String file, String s) {
        fileName = file;
        hash = s;
    }

    public String getFileName() { return fileName; }
    public String getHash() { return hash; }
}
