#!/usr/bin/env python3
"""Draws Quorvel's artwork: the splash picture and the icon.

A magnifying glass over a stack of playlist lines. Writes splash.bmp
(400 x 298, 24 bits, uncompressed), quorvel.ico (32 x 32 and 16 x 16, 16
colours each) and the same icon as quorvel-32.png and quorvel-16.png for the
desktop's menus. Standard library only; run it from anywhere, the files land
beside it. The output is committed, so the build never runs this.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


# ---- shapes as signed distances, anti-aliased by coverage -------------------

def coverage(signed_distance, crisp=False):
    if crisp:  # whole pixels: small icons stay sharp in sixteen colours
        return 1.0 if signed_distance <= 0 else 0.0
    return min(1.0, max(0.0, 0.5 - signed_distance))


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = min(1.0, max(0.0, t))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def blend(under, over, alpha):
    return tuple(u + (o - u) * alpha for u, o in zip(under, over))


class Motif:
    """The playlist lines and the glass, in units of the picture's own size."""

    def __init__(self, lens_x, lens_y, lens_radius, ring, handle_length, handle_radius,
                 rows, row_gap, first_row, line_x, line_lengths, line_radius, bullet_radius, crisp=False):
        self.lens = (lens_x, lens_y)
        self.lens_radius = lens_radius
        self.ring = ring
        self.handle_length = handle_length
        self.handle_radius = handle_radius
        self.rows = [first_row + i * row_gap for i in range(rows)]
        self.line_x = line_x
        self.line_lengths = line_lengths
        self.line_radius = line_radius
        self.bullet_radius = bullet_radius
        self.crisp = crisp

    def cover(self, signed_distance):
        return coverage(signed_distance, self.crisp)

    def playlist(self, x, y):
        """Coverage of the playlist lines and their bullets at (x, y)."""
        best = 0.0
        for row_y, length in zip(self.rows, self.line_lengths):
            if abs(y - row_y) > self.line_radius + self.bullet_radius + 1:
                continue
            bullet = math.hypot(x - self.line_x, y - row_y) - self.bullet_radius
            bar_start = self.line_x + self.bullet_radius * 3
            bar = segment_distance(x, y, bar_start, row_y, bar_start + length, row_y) - self.line_radius
            best = max(best, self.cover(bullet), self.cover(bar))
        return best

    def lens_inside(self, x, y):
        return self.cover(math.hypot(x - self.lens[0], y - self.lens[1]) - self.lens_radius)

    def magnified_playlist(self, x, y, power):
        cx, cy = self.lens
        return self.playlist(cx + (x - cx) / power, cy + (y - cy) / power)

    def ring_cover(self, x, y):
        d = math.hypot(x - self.lens[0], y - self.lens[1])
        return self.cover(abs(d - self.lens_radius) - self.ring / 2)

    def handle_cover(self, x, y):
        cx, cy = self.lens
        c = math.sqrt(0.5)
        start = self.lens_radius + self.ring / 2
        end = start + self.handle_length
        d = segment_distance(x, y, cx + start * c, cy + start * c, cx + end * c, cy + end * c)
        return self.cover(d - self.handle_radius)


NAVY_TOP = (14, 26, 56)
NAVY_BOTTOM = (4, 6, 14)
GLOW = (24, 70, 92)
LINE = (112, 132, 172)
LINE_MAGNIFIED = (206, 228, 255)
GLASS = (86, 168, 200)
GOLD = (236, 180, 66)
GOLD_DARK = (150, 98, 30)
TEXT = (232, 236, 245)


def paint(motif, x, y, background):
    """The motif's colour at one pixel, over the given background."""
    colour = blend(background, LINE, motif.playlist(x, y))
    inside = motif.lens_inside(x, y)
    if inside > 0:
        glass = blend(colour, GLASS, 0.16)
        glass = blend(glass, LINE_MAGNIFIED, motif.magnified_playlist(x, y, 1.45))
        colour = blend(colour, glass, inside)
    colour = blend(colour, GOLD_DARK, motif.handle_cover(x, y))
    colour = blend(colour, GOLD, motif.ring_cover(x, y))
    return colour


# ---- the word, in a 5 x 7 pixel font -----------------------------------------

GLYPHS = {
    'Q': [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    'u': [".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"],
    'o': [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    'r': [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    'v': [".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    'e': [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    'l': [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
}


def word_pixels(word, left, top, scale):
    """The set of picture pixels the word covers."""
    covered = set()
    for index, letter in enumerate(word):
        glyph_left = left + index * 6 * scale
        for row, line in enumerate(GLYPHS[letter]):
            for column, mark in enumerate(line):
                if mark != '#':
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        covered.add((glyph_left + column * scale + dx, top + row * scale + dy))
    return covered


# ---- splash.bmp ---------------------------------------------------------------

SPLASH_W, SPLASH_H = 400, 298


def splash_pixels():
    motif = Motif(lens_x=246, lens_y=122, lens_radius=58, ring=9, handle_length=70,
                  handle_radius=7.5, rows=7, row_gap=19, first_row=64, line_x=62,
                  line_lengths=[196, 150, 214, 172, 226, 138, 186], line_radius=3.2, bullet_radius=4.2)
    scale = 4
    word = "Quorvel"
    word_width = (len(word) * 6 - 1) * scale
    word_left = (SPLASH_W - word_width) // 2
    text = word_pixels(word, word_left, 232, scale)
    shadow = {(x + 2, y + 2) for x, y in text}

    rows = []
    for y in range(SPLASH_H):
        row = []
        for x in range(SPLASH_W):
            t = y / (SPLASH_H - 1)
            background = blend(NAVY_TOP, NAVY_BOTTOM, t)
            glow = math.exp(-((x - 246) ** 2 + (y - 122) ** 2) / (2 * 95.0 ** 2))
            background = blend(background, GLOW, 0.55 * glow)
            colour = paint(motif, x, y, background)
            if (x, y) in shadow:
                colour = blend(colour, (0, 0, 0), 0.7)
            if (x, y) in text:
                colour = TEXT
            row.append(tuple(int(round(c)) for c in colour))
        rows.append(row)
    return rows


def write_bmp(name, rows):
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    image = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b'\0' * (stride - len(line))
        image += line
    dots_per_metre = 3780  # 96 dots per inch
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(image),
                       dots_per_metre, dots_per_metre, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(image), 0, 0, 14 + len(info))
    with open(os.path.join(HERE, name), 'wb') as out:
        out.write(header + info + image)


# ---- quorvel.ico and its PNGs -------------------------------------------------

# Sixteen colours, the first one standing behind transparent pixels.
PALETTE = [
    (0, 0, 0), (14, 26, 56), (28, 48, 92), (44, 72, 128),
    (112, 132, 172), (170, 186, 214), (206, 228, 255), (255, 255, 255),
    (236, 180, 66), (250, 214, 120), (150, 98, 30), (96, 62, 18),
    (86, 168, 200), (48, 110, 140), (70, 70, 70), (140, 140, 140),
]


def nearest_colour(colour):
    return min(range(1, len(PALETTE)),
               key=lambda i: sum((a - b) ** 2 for a, b in zip(PALETTE[i], colour)))


ICON_MOTIFS = {
    32: Motif(lens_x=19.5, lens_y=14, lens_radius=7.5, ring=2.6, handle_length=7, handle_radius=1.7,
              rows=4, row_gap=6, first_row=8, line_x=6, line_lengths=[18, 13, 20, 11], line_radius=1.0,
              bullet_radius=1.0, crisp=True),
    16: Motif(lens_x=10, lens_y=7.5, lens_radius=3.9, ring=1.5, handle_length=3.2, handle_radius=0.9,
              rows=3, row_gap=4, first_row=3.5, line_x=2.5, line_lengths=[7, 10, 8], line_radius=0.5,
              bullet_radius=0.5, crisp=True),
}


def icon_pixels(size):
    """Rows of (palette index, opaque) for one icon image."""
    motif = ICON_MOTIFS[size]
    corner = size * 5 / 32
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            # A rounded tile keeps the glass readable on any panel colour.
            qx = max(abs(px - size / 2) - (size / 2 - 0.5 - corner), 0)
            qy = max(abs(py - size / 2) - (size / 2 - 0.5 - corner), 0)
            tile = math.hypot(qx, qy) - corner
            opaque = tile <= 0 or motif.handle_cover(px, py) >= 0.5
            if not opaque:
                row.append((0, False))
                continue
            row.append((nearest_colour(paint(motif, px, py, PALETTE[2])), True))
        rows.append(row)
    return rows


def ico_image(rows):
    size = len(rows)
    xor_stride = ((size * 4 + 31) // 32) * 4
    and_stride = ((size + 31) // 32) * 4
    xor, mask = bytearray(), bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray()
        for x in range(0, size, 2):
            line.append((row[x][0] << 4) | row[x + 1][0])
        xor += line + b'\0' * (xor_stride - len(line))
        bits = bytearray(and_stride)
        for x, (_, opaque) in enumerate(row):
            if not opaque:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    palette = b''.join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    return info + palette + bytes(xor) + bytes(mask)


def write_ico(name, images):
    header = struct.pack('<HHH', 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b'', b''
    for size, image in images:
        entries += struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(image), offset + len(data))
        data += image
    with open(os.path.join(HERE, name), 'wb') as out:
        out.write(header + entries + data)


def write_png(name, rows):
    size = len(rows)
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        for index, opaque in row:
            raw += bytes(PALETTE[index]) + bytes((255 if opaque else 0,))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))

    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    png += chunk(b'IEND', b'')
    with open(os.path.join(HERE, name), 'wb') as out:
        out.write(png)


def main():
    write_bmp('splash.bmp', splash_pixels())
    icons = {size: icon_pixels(size) for size in (32, 16)}
    write_ico('quorvel.ico', [(size, ico_image(rows)) for size, rows in icons.items()])
    for size, rows in icons.items():
        write_png('quorvel-%d.png' % size, rows)


if __name__ == '__main__':
    main()
