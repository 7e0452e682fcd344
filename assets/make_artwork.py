#!/usr/bin/env python3
"""Draws Quorvel's artwork: the splash picture and the icon.

A magnifying glass over a stack of playlist lines. Writes splash.bmp
(400 x 298, 24 bits, uncompressed) and the same picture drawn for screens
scaled to 150% and 200% (splash@1.5x.png, splash@2x.png), quorvel.ico (32 x 32 and 16 x 16, 16
colours each) and the same icon as quorvel-32.png and quorvel-16.png for the
desktop's menus. For docks and high-density screens, the 32-pixel design
drawn smoothly at any size: quorvel-48.png up to quorvel-256.png in full
colour, and quorvel.svg with the very same shapes. Standard library only; run
it from anywhere, the files land beside it. The output is committed, so the
build never runs this.
"""

import copy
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

    def scaled(self, factor):
        """The same design, smooth, with every length times factor."""
        big = copy.copy(self)
        big.lens = (self.lens[0] * factor, self.lens[1] * factor)
        for name in ('lens_radius', 'ring', 'handle_length', 'handle_radius', 'line_x', 'line_radius',
                     'bullet_radius'):
            setattr(big, name, getattr(self, name) * factor)
        big.rows = [row * factor for row in self.rows]
        big.line_lengths = [length * factor for length in self.line_lengths]
        big.crisp = False
        return big

    def bars(self):
        """Each playlist line as (bullet centre, bar start, bar end), all on one row."""
        for row_y, length in zip(self.rows, self.line_lengths):
            bar_start = self.line_x + self.bullet_radius * 3
            yield (self.line_x, row_y), (bar_start, row_y), (bar_start + length, row_y)

    def handle_ends(self):
        cx, cy = self.lens
        c = math.sqrt(0.5)
        start = self.lens_radius + self.ring / 2
        end = start + self.handle_length
        return (cx + start * c, cy + start * c), (cx + end * c, cy + end * c)

    def cover(self, signed_distance):
        return coverage(signed_distance, self.crisp)

    def playlist(self, x, y):
        """Coverage of the playlist lines and their bullets at (x, y)."""
        best = 0.0
        for (bx, row_y), (ax, _), (ex, _) in self.bars():
            if abs(y - row_y) > self.line_radius + self.bullet_radius + 1:
                continue
            bullet = math.hypot(x - bx, y - row_y) - self.bullet_radius
            bar = segment_distance(x, y, ax, row_y, ex, row_y) - self.line_radius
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
        (ax, ay), (bx, by) = self.handle_ends()
        return self.cover(segment_distance(x, y, ax, ay, bx, by) - self.handle_radius)


NAVY_TOP = (14, 26, 56)
NAVY_BOTTOM = (4, 6, 14)
GLOW = (24, 70, 92)
LINE = (112, 132, 172)
LINE_MAGNIFIED = (206, 228, 255)
GLASS = (86, 168, 200)
GOLD = (236, 180, 66)
GOLD_DARK = (150, 98, 30)
TEXT = (232, 236, 245)


MAGNIFICATION = 1.45


def paint(motif, x, y, background):
    """The motif's colour at one pixel, over the given background."""
    colour = blend(background, LINE, motif.playlist(x, y))
    inside = motif.lens_inside(x, y)
    if inside > 0:
        glass = blend(colour, GLASS, 0.16)
        glass = blend(glass, LINE_MAGNIFIED, motif.magnified_playlist(x, y, MAGNIFICATION))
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


# ---- the splash picture: splash.bmp, and PNGs drawn for scaled screens --------

SPLASH_W, SPLASH_H = 400, 298

# Device pixel ratios beside 1 that the picture is drawn for, each in a PNG
# of that many times the pixels. The same shapes, with edges as sharp as
# at 100%; the word's blocks and shadow stay whole pixels.
SPLASH_SCALES = {1.5: 'splash@1.5x.png', 2: 'splash@2x.png'}


def splash_pixels(scale=1):
    design = Motif(lens_x=246, lens_y=122, lens_radius=58, ring=9, handle_length=70,
                   handle_radius=7.5, rows=7, row_gap=19, first_row=64, line_x=62,
                   line_lengths=[196, 150, 214, 172, 226, 138, 186], line_radius=3.2, bullet_radius=4.2)
    motif = design if scale == 1 else design.scaled(scale)
    width, height = round(SPLASH_W * scale), round(SPLASH_H * scale)
    block = int(4 * scale)
    word = "Quorvel"
    word_width = (len(word) * 6 - 1) * block
    word_left = (width - word_width) // 2
    text = word_pixels(word, word_left, int(232 * scale), block)
    shadow = {(x + int(2 * scale), y + int(2 * scale)) for x, y in text}
    # A pixel's centre in the design's units is (x + 0.5) / scale - 0.5.
    shift = (scale - 1) / 2

    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            px, py = x - shift, y - shift
            dx, dy = px / scale, py / scale
            t = dy / (SPLASH_H - 1)
            background = blend(NAVY_TOP, NAVY_BOTTOM, t)
            glow = math.exp(-((dx - 246) ** 2 + (dy - 122) ** 2) / (2 * 95.0 ** 2))
            background = blend(background, GLOW, 0.55 * glow)
            colour = paint(motif, px, py, background)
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


def rounded_square_distance(px, py, low, high, corner):
    """Signed distance to the square from low to high on both axes, its corners rounded."""
    half = (high - low) / 2
    centre = (high + low) / 2
    qx = max(abs(px - centre) - (half - corner), 0)
    qy = max(abs(py - centre) - (half - corner), 0)
    return math.hypot(qx, qy) - corner


# The rounded tile of the 32-pixel design, which keeps the glass readable on
# any panel colour.
TILE_INSET, TILE_CORNER = 0.5, 5


def icon_pixels(size):
    """Rows of (palette index, opaque) for one icon image."""
    motif = ICON_MOTIFS[size]
    corner = size * TILE_CORNER / 32
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            tile = rounded_square_distance(px, py, TILE_INSET, size - TILE_INSET, corner)
            opaque = tile <= 0 or motif.handle_cover(px, py) >= 0.5
            if not opaque:
                row.append((0, False))
                continue
            row.append((nearest_colour(paint(motif, px, py, PALETTE[2])), True))
        rows.append(row)
    return rows


def palette_rgba(rows):
    return [[PALETTE[index] + ((255 if opaque else 0),) for index, opaque in row] for row in rows]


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
    """Rows of (red, green, blue) or (red, green, blue, alpha) as an 8-bit PNG."""
    height, width = len(rows), len(rows[0])
    colour_type = 6 if len(rows[0][0]) == 4 else 2
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        for pixel in row:
            raw += bytes(pixel)

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))

    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, colour_type, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    png += chunk(b'IEND', b'')
    with open(os.path.join(HERE, name), 'wb') as out:
        out.write(png)


# ---- the smooth icons: PNGs of 48 to 256 pixels and the SVG ---------------------

# The 32-pixel design in full colour: the tile darkens downwards, and every
# edge is anti-aliased instead of snapped to whole pixels.
SMOOTH_SIZES = (48, 64, 128, 256)
DESIGN_SIZE = 32
TILE_TOP, TILE_BOTTOM = PALETTE[3], PALETTE[1]


def tile_colour(y, size):
    return blend(TILE_TOP, TILE_BOTTOM, y / size)


def smooth_icon_pixels(size):
    """Rows of (red, green, blue, alpha) for the design drawn at size pixels."""
    factor = size / DESIGN_SIZE
    motif = ICON_MOTIFS[DESIGN_SIZE].scaled(factor)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            tile = coverage(rounded_square_distance(px, py, TILE_INSET * factor, size - TILE_INSET * factor,
                                                    TILE_CORNER * factor))
            handle = motif.handle_cover(px, py)  # its end reaches past the tile
            alpha = tile + (1 - tile) * handle
            if alpha == 0:
                row.append((0, 0, 0, 0))
                continue
            inside = paint(motif, px, py, tile_colour(py, size))
            colour = [(i * tile + g * (1 - tile) * handle) / alpha for i, g in zip(inside, GOLD_DARK)]
            row.append(tuple(int(round(c)) for c in colour) + (int(round(alpha * 255)),))
        rows.append(row)
    return rows


def svg_colour(colour):
    return '#%02x%02x%02x' % colour


def svg_playlist(motif, colour):
    """The playlist lines as SVG elements: the bullets, then the round-capped bars."""
    bullets = ''.join('<circle cx="%g" cy="%g" r="%g"/>' % (bx, by, motif.bullet_radius)
                      for (bx, by), _, _ in motif.bars())
    bars = ''.join('<line x1="%g" y1="%g" x2="%g" y2="%g"/>' % (ax, ay, ex, ey)
                   for _, (ax, ay), (ex, ey) in motif.bars())
    return ('<g fill="%s">%s</g><g stroke="%s" stroke-width="%g" stroke-linecap="round">%s</g>'
            % (svg_colour(colour), bullets, svg_colour(colour), motif.line_radius * 2, bars))


def svg_icon():
    """The same shapes, in the same order, as paint() and smooth_icon_pixels() draw them."""
    motif = ICON_MOTIFS[DESIGN_SIZE]
    cx, cy = motif.lens
    (hx1, hy1), (hx2, hy2) = motif.handle_ends()
    side = DESIGN_SIZE - 2 * TILE_INSET
    return '\n'.join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 %d %d">'
        % (DESIGN_SIZE, DESIGN_SIZE),
        '<title>Quorvel</title>',
        '<defs>',
        '<linearGradient id="tile" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="%d">'
        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
        % (DESIGN_SIZE, svg_colour(TILE_TOP), svg_colour(TILE_BOTTOM)),
        '<clipPath id="lens"><circle cx="%g" cy="%g" r="%g"/></clipPath>' % (cx, cy, motif.lens_radius),
        '</defs>',
        '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="url(#tile)"/>'
        % (TILE_INSET, TILE_INSET, side, side, TILE_CORNER),
        svg_playlist(motif, LINE),
        '<circle cx="%g" cy="%g" r="%g" fill="%s" fill-opacity="0.16"/>'
        % (cx, cy, motif.lens_radius, svg_colour(GLASS)),
        '<g clip-path="url(#lens)"><g transform="translate(%g %g) scale(%g) translate(%g %g)">%s</g></g>'
        % (cx, cy, MAGNIFICATION, -cx, -cy, svg_playlist(motif, LINE_MAGNIFIED)),
        '<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
        % (hx1, hy1, hx2, hy2, svg_colour(GOLD_DARK), motif.handle_radius * 2),
        '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="%g"/>'
        % (cx, cy, motif.lens_radius, svg_colour(GOLD), motif.ring),
        '</svg>',
        ''])


def main():
    write_bmp('splash.bmp', splash_pixels())
    for scale, name in SPLASH_SCALES.items():
        write_png(name, splash_pixels(scale))
    icons = {size: icon_pixels(size) for size in (32, 16)}
    write_ico('quorvel.ico', [(size, ico_image(rows)) for size, rows in icons.items()])
    for size, rows in icons.items():
        write_png('quorvel-%d.png' % size, palette_rgba(rows))
    for size in SMOOTH_SIZES:
        write_png('quorvel-%d.png' % size, smooth_icon_pixels(size))
    with open(os.path.join(HERE, 'quorvel.svg'), 'w', encoding='utf-8') as out:
        out.write(svg_icon())


if __name__ == '__main__':
    main()
