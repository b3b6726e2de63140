package com.brevant.kalvador.jwrappers;

import java.io.IOException;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.Socket;

/**
 * The driver's socket, made connected to a host and port. This stand-in only ever connects to
 * this machine: "localhost" or a loopback address written out. Any other host is refused without
 * a name lookup, and a port that nobody listens on fails the making, as a socket's does.
 */
public class JSocket {
    private static final int CONNECT_TIMEOUT_MILLISECONDS = 2000;

    private final Socket socket = new Socket();

    public JSocket(String host, int port) throws IOException {
        try {
            socket.connect(new InetSocketAddress(loopback(host), port), CONNECT_TIMEOUT_MILLISECONDS);
        } catch (IOException | RuntimeException e) {
            socket.close();
            throw e;
        }
    }

    public boolean isClosed() {
        return socket.isClosed();
    }

    public boolean isConnected() {
        return socket.isConnected();
    }

    public boolean isBound() {
        return socket.isBound();
    }

    /** For tests: ends the connection. */
    public void close() throws IOException {
        socket.close();
    }

    private static InetAddress loopback(String host) throws IOException {
        if (host == null) throw new IllegalArgumentException("no host");
        if (host.equalsIgnoreCase("localhost")) return InetAddress.getLoopbackAddress();
        // Only an address written out is resolved: that involves no name service.
        if (host.matches("[0-9]{1,3}(\\.[0-9]{1,3}){3}") || host.matches("\\[?[0-9a-fA-F.]*:[0-9a-fA-F:.]*]?")) {
            InetAddress address = InetAddress.getByName(host);
            if (address.isLoopbackAddress()) return address;
        }
        throw new IllegalArgumentException("the stand-in socket connects to this machine only, not to " + host);
    }
}
