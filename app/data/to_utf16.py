#!/usr/bin/env python3
"""Writes a UTF-8 text file as the program's data files are stored: UTF-16 little-endian with a
byte-order mark and CR LF line ends."""
import pathlib
import sys


def main(source: str, output: str) -> None:
    text = pathlib.Path(source).read_text(encoding="utf-8")
    text = text.replace("\r\n", "\n").replace("\n", "\r\n")
    target = pathlib.Path(output)
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(b"\xff\xfe" + text.encode("utf-16-le"))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: to_utf16.py SOURCE OUTPUT")
    main(sys.argv[1], sys.argv[2])
