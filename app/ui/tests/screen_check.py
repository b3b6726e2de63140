#!/usr/bin/env python3
"""Checks a screenshot of the program by pixel statistics in regions, and keeps a PNG copy.

    screen_check.py SHOT.ppm CHECK [CHECK ...]

Each CHECK is NAME:X0,Y0,X1,Y1:R,G,B:MIN_FRACTION[:TOLERANCE] and passes when at least
MIN_FRACTION of the region's pixels lie within TOLERANCE (default 8) of the colour in every
channel; a region in per cent of the screen when its numbers end in %. A fraction with a leading
'<' asks for at most that fraction. Regions up to 64 pixels high are read row by row (so that
a horizontal line one pixel high counts), higher ones every second row and column. Prints one
line per check; exits 1 when any fails.
"""
import struct
import sys
import zlib


def read_ppm(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b'#':
            pos = data.index(b'\n', pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b'P6' or int(fields[3]) != 255:
        raise SystemExit('%s is no 8-bit PPM' % path)
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + width * height * 3]


def write_png(path, width, height, pixels):
    rows = b''.join(b'\0' + pixels[y * width * 3:(y + 1) * width * 3] for y in range(height))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(rows, 6)) + chunk(b'IEND', b''))


def region(spec, width, height):
    numbers = spec.split(',')
    out = []
    for i, n in enumerate(numbers):
        if n.endswith('%'):
            out.append(int(float(n[:-1]) / 100 * (width if i % 2 == 0 else height)))
        else:
            out.append(int(n))
    return out


def main():
    shot, checks = sys.argv[1], sys.argv[2:]
    width, height, pixels = read_ppm(shot)
    write_png(shot.rsplit('.', 1)[0] + '.png', width, height, pixels)
    failed = 0
    for check in checks:
        parts = check.split(':')
        name, box, colour, fraction = parts[:4]
        tolerance = int(parts[4]) if len(parts) > 4 else 8
        x0, y0, x1, y1 = region(box, width, height)
        r, g, b = (int(v) for v in colour.split(','))
        at_most = fraction.startswith('<')
        wanted = float(fraction.lstrip('<'))
        hits = total = 0
        step = 1 if y1 - y0 <= 64 else 2
        for y in range(y0, y1, step):
            row = pixels[y * width * 3:(y + 1) * width * 3]
            for x in range(x0, x1, step):
                pr, pg, pb = row[3 * x], row[3 * x + 1], row[3 * x + 2]
                total += 1
                if abs(pr - r) <= tolerance and abs(pg - g) <= tolerance and abs(pb - b) <= tolerance:
                    hits += 1
        share = hits / total if total else 0.0
        ok = share <= wanted if at_most else share >= wanted
        failed += not ok
        print('%s %s: %.4f of (%d,%d)-(%d,%d) is %s (%s %g)' % ('ok  ' if ok else 'FAIL', name, share, x0, y0, x1, y1,
                                                               colour, 'at most' if at_most else 'at least', wanted))
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    main()
