#!/usr/bin/env python3
"""Draws the program's bitmaps with the standard library only.

    make_art.py TOOLBAR_CPP SPLASH_BMP

TOOLBAR_CPP receives the tool bar's three button strips (normal, hot, disabled) as bitmap-file
bytes in C++ arrays; SPLASH_BMP the start-up image. Each strip holds 17 buttons of 48 x 54 pixels,
24 bits per pixel, on a magenta background that the tool bar takes as transparent (the strip's
bottom-left pixel).
"""
import math
import struct
import sys

BUTTON_W, BUTTON_H, BUTTONS = 48, 54, 17
MAGENTA = (255, 0, 255)

# 5 x 7 capitals, digits and a few signs, one string of five bits per row.
FONT = {
    'A': "01110 10001 10001 11111 10001 10001 10001", 'B': "11110 10001 10001 11110 10001 10001 11110",
    'C': "01110 10001 10000 10000 10000 10001 01110", 'D': "11110 10001 10001 10001 10001 10001 11110",
    'E': "11111 10000 10000 11110 10000 10000 11111", 'F': "11111 10000 10000 11110 10000 10000 10000",
    'G': "01110 10001 10000 10111 10001 10001 01111", 'H': "10001 10001 10001 11111 10001 10001 10001",
    'I': "01110 00100 00100 00100 00100 00100 01110", 'L': "10000 10000 10000 10000 10000 10000 11111",
    'M': "10001 11011 10101 10101 10001 10001 10001", 'N': "10001 11001 10101 10011 10001 10001 10001",
    'O': "01110 10001 10001 10001 10001 10001 01110", 'P': "11110 10001 10001 11110 10000 10000 10000",
    'R': "11110 10001 10001 11110 10100 10010 10001", 'S': "01111 10000 10000 01110 00001 00001 11110",
    'T': "11111 00100 00100 00100 00100 00100 00100", 'U': "10001 10001 10001 10001 10001 10001 01110",
    'V': "10001 10001 10001 10001 10001 01010 00100", 'Y': "10001 10001 01010 00100 00100 00100 00100",
    'W': "10001 10001 10001 10101 10101 10101 01010", 'K': "10001 10010 10100 11000 10100 10010 10001",
    'X': "10001 10001 01010 00100 01010 10001 10001", 'Z': "11111 00001 00010 00100 01000 10000 11111",
    '0': "01110 10001 10011 10101 11001 10001 01110", '1': "00100 01100 00100 00100 00100 00100 01110",
    '.': "00000 00000 00000 00000 00000 01100 01100", '%': "11001 11010 00010 00100 01000 01011 10011",
    ' ': "00000 00000 00000 00000 00000 00000 00000", '-': "00000 00000 00000 11111 00000 00000 00000",
    '+': "00000 00100 00100 11111 00100 00100 00000",
}


class Canvas:
    def __init__(self, w, h, colour):
        self.w, self.h = w, h
        self.px = [[colour] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c, t=1):
        self.rect(x0, y0, x1, y0 + t, c)
        self.rect(x0, y1 - t, x1, y1, c)
        self.rect(x0, y0, x0 + t, y1, c)
        self.rect(x1 - t, y0, x1, y1, c)

    def line(self, x0, y0, x1, y1, c, t=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0), 1) * 2)
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            y = y0 + (y1 - y0) * i / steps
            self.rect(int(round(x - t / 2)), int(round(y - t / 2)), int(round(x - t / 2)) + t, int(round(y - t / 2)) + t, c)

    def polyline(self, points, c, t=1):
        for (a, b) in zip(points, points[1:]):
            self.line(a[0], a[1], b[0], b[1], c, t)

    def disc(self, cx, cy, r, c):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def ring(self, cx, cy, r, c, t=2):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                d = math.hypot(x - cx, y - cy)
                if r - t <= d <= r:
                    self.set(x, y, c)

    def text(self, x, y, s, c, scale=1):
        for ch in s:
            rows = FONT[ch].split()
            for ry, row in enumerate(rows):
                for rx, bit in enumerate(row):
                    if bit == '1':
                        self.rect(x + rx * scale, y + ry * scale, x + (rx + 1) * scale, y + (ry + 1) * scale, c)
            x += 6 * scale

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                self.set(ox + x, oy + y, other.px[y][x])

    def bmp(self):
        stride = (self.w * 3 + 3) & ~3
        rows = []
        for y in range(self.h - 1, -1, -1):
            row = bytearray()
            for (r, g, b) in self.px[y]:
                row += bytes((b, g, r))
            row += b'\0' * (stride - len(row))
            rows.append(bytes(row))
        bits = b''.join(rows)
        header = struct.pack('<2sIHHI', b'BM', 54 + len(bits), 0, 0, 54)
        info = struct.pack('<IiiHHIIiiII', 40, self.w, self.h, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
        return header + info + bits


def spectrum_colour(nm):
    """A rough colour of light of the wavelength, for the visible-band icon and the splash."""
    if nm < 440:
        r, g, b = (440 - nm) / 60, 0, 1
    elif nm < 490:
        r, g, b = 0, (nm - 440) / 50, 1
    elif nm < 510:
        r, g, b = 0, 1, (510 - nm) / 20
    elif nm < 580:
        r, g, b = (nm - 510) / 70, 1, 0
    elif nm < 645:
        r, g, b = 1, (645 - nm) / 65, 0
    else:
        r, g, b = 1, 0, 0
    return tuple(int(255 * max(0.0, min(1.0, v))) for v in (r, g, b))


def curve(points_x0, y0, w, h, shape):
    return [(points_x0 + i, y0 + h - shape(i / (w - 1)) * h) for i in range(w)]


def peak(t):
    return 0.15 + 0.8 * math.exp(-((t - 0.45) / 0.16) ** 2)


WHITE, BLACK, GREY = (255, 255, 255), (0, 0, 0), (110, 110, 110)
BLUE, RED, GREEN, YELLOW = (30, 80, 200), (210, 40, 40), (40, 160, 60), (240, 200, 60)


def plot_box(c):
    c.rect(8, 10, 40, 40, WHITE)
    c.frame(8, 10, 40, 40, GREY)


def icon(index):
    c = Canvas(BUTTON_W, BUTTON_H, MAGENTA)
    if index == 0:  # new graph window
        plot_box(c)
        c.polyline(curve(10, 14, 28, 22, peak), BLUE, 2)
        c.disc(36, 12, 6, YELLOW)
        c.text(34, 9, '+', BLACK)
    elif index == 1:  # open a spectrum file
        c.rect(6, 16, 22, 20, YELLOW)
        c.rect(6, 20, 42, 40, (225, 180, 50))
        c.frame(6, 20, 42, 40, (150, 110, 20))
    elif index == 2:  # save
        c.rect(10, 10, 38, 40, BLUE)
        c.rect(15, 10, 33, 20, WHITE)
        c.rect(14, 28, 34, 40, (200, 200, 200))
    elif index == 3:  # store reference
        c.disc(24, 24, 13, (255, 240, 150))
        c.ring(24, 24, 13, (180, 140, 20))
        c.text(22, 21, 'R', BLACK)
    elif index == 4:  # store dark
        c.rect(10, 12, 38, 38, (30, 30, 30))
        c.text(22, 21, 'D', WHITE)
    elif index in (5, 6, 7):  # intensity, absorbance, transmission modes
        plot_box(c)
        shape = {5: peak, 6: lambda t: 0.9 * math.exp(-((t - 0.5) / 0.2) ** 2) + 0.05,
                 7: lambda t: 0.95 - 0.85 * math.exp(-((t - 0.5) / 0.2) ** 2)}[index]
        c.polyline(curve(10, 14, 28, 22, shape), (BLUE, RED, GREEN)[index - 5], 2)
        c.text(11, 12, {5: 'I', 6: 'A', 7: 'T'}[index], BLACK)
    elif index == 8:  # concentration
        c.polyline([(14, 10), (14, 24), (8, 40), (40, 40), (34, 24), (34, 10)], GREY, 2)
        c.rect(11, 30, 37, 39, (120, 180, 240))
        c.text(21, 14, 'C', BLACK)
    elif index == 9:  # overlay snapshot
        plot_box(c)
        c.polyline(curve(10, 14, 28, 22, peak), RED, 2)
        c.polyline(curve(10, 18, 28, 20, lambda t: peak(t - 0.1) * 0.8), BLUE, 2)
    elif index in (10, 11, 12):  # display range, fit to data, full scale
        c.ring(20, 20, 12, GREY, 3)
        c.line(29, 29, 40, 40, (120, 80, 40), 4)
        c.disc(20, 20, 8, (210, 235, 255))
        c.text(18, 17, {10: 'X', 11: '+', 12: '-'}[index], BLACK)
    elif index == 13:  # print
        c.rect(14, 8, 34, 20, WHITE)
        c.frame(14, 8, 34, 20, GREY)
        c.rect(8, 20, 40, 34, (170, 170, 170))
        c.rect(14, 30, 34, 42, WHITE)
        c.frame(14, 30, 34, 42, GREY)
    elif index == 14:  # element reference lines
        plot_box(c)
        for x, h in ((14, 12), (20, 24), (27, 8), (33, 18)):
            c.line(x, 39, x, 39 - h, (150, 60, 170), 2)
    elif index == 15:  # visible band
        plot_box(c)
        for x in range(9, 39):
            c.line(x, 39, x, 16, spectrum_colour(380 + (x - 9) * 10))
    elif index == 16:  # copy data
        for ox in (8, 18):
            c.rect(ox, 8 + (ox - 8), ox + 20, 34 + (ox - 8), WHITE)
            c.frame(ox, 8 + (ox - 8), ox + 20, 34 + (ox - 8), GREY)
        for y in (24, 28, 32, 36):
            c.line(21, y, 35, y, BLUE)
    return c


def vary(canvas, how):
    out = Canvas(canvas.w, canvas.h, MAGENTA)
    for y in range(canvas.h):
        for x in range(canvas.w):
            p = canvas.px[y][x]
            if p == MAGENTA:
                continue
            if how == 'hot':
                p = tuple(min(254, int(v * 0.75 + 64)) for v in p)
            else:
                grey = int(0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2])
                p = (int(grey * 0.4 + 140),) * 3
            out.px[y][x] = p
    return out


def strip(how):
    s = Canvas(BUTTON_W * BUTTONS, BUTTON_H, MAGENTA)
    for i in range(BUTTONS):
        button = icon(i)
        s.blit(button if how == 'normal' else vary(button, how), i * BUTTON_W, 0)
    return s


def splash():
    w, h = 420, 240
    c = Canvas(w, h, (20, 30, 60))
    for y in range(h):
        shade = int(20 + 40 * y / h)
        c.rect(0, y, w, y + 1, (shade // 2, shade // 2 + 10, shade + 40))
    for x in range(20, w - 20):
        c.rect(x, 150, x + 1, 170, spectrum_colour(380 + (x - 20) * 400 / (w - 40)))
    lines = [(0.18, 0.5), (0.31, 0.9), (0.52, 0.35), (0.6, 1.0), (0.79, 0.6)]
    pts = []
    for i in range(w - 40):
        t = i / (w - 41)
        y = 0.08 + sum(a * math.exp(-((t - m) / 0.012) ** 2) for m, a in lines)
        pts.append((20 + i, 140 - y * 70))
    c.polyline(pts, (255, 255, 255), 1)
    c.text(93, 16, 'SORVANTA', (255, 255, 255), 5)
    c.text(20, 190, 'SPECTROMETER MEASUREMENT', (200, 210, 240), 2)
    c.text(20, 214, 'VERSION 1.0', (150, 160, 200), 1)
    c.frame(0, 0, w, h, (200, 210, 240))
    return c


def cpp_array(name, data):
    chunks = []
    for i in range(0, len(data), 64):
        chunks.append('"' + ''.join('\\x%02x' % b for b in data[i:i + 64]) + '"')
    return 'extern const unsigned char %s[];\nconst unsigned char %s[] =\n%s;\nextern const unsigned %sSize;\nconst unsigned %sSize = %d;\n' % (
        name, name, '\n'.join(chunks), name, name, len(data))


def main():
    cpp_path, splash_path = sys.argv[1], sys.argv[2]
    parts = ['// Written by make_art.py: the tool bar\'s button strips as bitmap files.\n']
    for name, how in (('kToolbarNormalBmp', 'normal'), ('kToolbarHotBmp', 'hot'), ('kToolbarDisabledBmp', 'disabled')):
        parts.append(cpp_array(name, strip(how).bmp()))
    with open(cpp_path, 'w') as f:
        f.write('\n'.join(parts))
    with open(splash_path, 'wb') as f:
        f.write(splash().bmp())


if __name__ == '__main__':
    main()
