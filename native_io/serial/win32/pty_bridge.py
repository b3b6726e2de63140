#!/usr/bin/env python3
"""Runs a Windows test program under wine with COM ports that are Linux pseudo-terminals.

For each port name given (com5, com6, ...) a pseudo-terminal pair is made, its slave put in raw
mode and linked as $WINEPREFIX/dosdevices/<name>, so the program opens it as \\\\.\\COMn. The
program plays the port's user; this helper plays the device on the master side and answers the
program's requests on a TCP control connection (address in BVX_PTY_CONTROL, "host:port"), one
line each:
  send <i> <hex>      the device sends these bytes to port i      -> "ok"
  recv <i> <quiet_ms> what the port sent, up to a quiet spell     -> hex ("" for none)
  termios <i>         the line settings that the port's tty holds -> "speed=... bits=... ..."
Exits with the program's exit code.
  pty_bridge.py --prefix DIR --ports com5,com6 -- wine64 program.exe [args]
"""
import argparse
import os
import select
import signal
import socket
import subprocess
import sys
import termios
import threading
import tty

SPEEDS = {getattr(termios, n): int(n[1:]) for n in dir(termios) if n[0] == "B" and n[1:].isdigit()}
SIZES = {termios.CS5: 5, termios.CS6: 6, termios.CS7: 7, termios.CS8: 8}
CMSPAR = getattr(termios, "CMSPAR", 0o10000000000)


def describe(fd):
    iflag, _, cflag, _, _, ospeed, _ = termios.tcgetattr(fd)
    if not cflag & termios.PARENB:
        parity = "none"
    elif cflag & CMSPAR:
        parity = "mark" if cflag & termios.PARODD else "space"
    else:
        parity = "odd" if cflag & termios.PARODD else "even"
    return "speed=%d bits=%d parity=%s stop=%d rtscts=%d ixon=%d ixoff=%d" % (
        SPEEDS.get(ospeed, -1), SIZES[cflag & termios.CSIZE], parity, 2 if cflag & termios.CSTOPB else 1,
        1 if cflag & termios.CRTSCTS else 0, 1 if iflag & termios.IXON else 0, 1 if iflag & termios.IXOFF else 0)


def hold_as_controlling_terminal(path, earlier):
    """Makes the tty the controlling terminal of a session of its own, kept until the returned
    pipe end is closed. A tty is the controlling terminal of one session at most, so the wine
    server, a session leader that opens the port, never gets it, nor the hang-up signal when the
    device side closes."""
    r, w = os.pipe()
    pid = os.fork()
    if pid == 0:
        for _, pipe in earlier + [(0, w)]:  # the earlier holders end when the bridge closes theirs
            os.close(pipe)
        os.setsid()
        signal.signal(signal.SIGHUP, signal.SIG_IGN)
        os.open(path, os.O_RDWR)
        os.read(r, 1)
        os._exit(0)
    os.close(r)
    return pid, w


def received(master, quiet_ms):
    data = b""
    while select.select([master], [], [], quiet_ms / 1000.0)[0]:
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        data += chunk
    return data


def serve(server, ports):
    while True:
        try:
            conn, _ = server.accept()
        except OSError:
            return
        threading.Thread(target=answer, args=(conn, ports), daemon=True).start()


def answer(conn, ports):
    with conn, conn.makefile("rw", newline="\n") as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            master, slave = ports[int(words[1])]
            if words[0] == "send":
                os.write(master, bytes.fromhex(words[2] if len(words) > 2 else ""))
                reply = "ok"
            elif words[0] == "recv":
                reply = received(master, int(words[2])).hex()
            elif words[0] == "termios":
                reply = describe(slave)
            else:
                reply = "?"
            f.write(reply + "\n")
            f.flush()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--prefix", required=True)
    ap.add_argument("--ports", required=True)
    ap.add_argument("command", nargs=argparse.REMAINDER)
    args = ap.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command

    devices = os.path.join(args.prefix, "dosdevices")
    os.makedirs(devices, exist_ok=True)
    ports, links, holders = [], [], []
    for name in args.ports.split(","):
        master, slave = os.openpty()
        tty.setraw(slave)
        holders.append(hold_as_controlling_terminal(os.ttyname(slave), holders))
        link = os.path.join(devices, name.lower())
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(os.ttyname(slave), link)
        ports.append((master, slave))
        links.append(link)

    server = socket.socket()
    server.bind(("127.0.0.1", 0))
    server.listen()
    threading.Thread(target=serve, args=(server, ports), daemon=True).start()
    env = dict(os.environ, BVX_PTY_CONTROL="127.0.0.1:%d" % server.getsockname()[1])
    try:
        return subprocess.call(command, env=env)
    finally:
        server.close()
        for link in links:
            os.remove(link)
        for pid, pipe in holders:
            os.close(pipe)
            os.waitpid(pid, 0)


if __name__ == "__main__":
    sys.exit(main())
