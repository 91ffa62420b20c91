#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the button pictures and the application icon into window/resources/.

Each picture is a 4-bit BMP with the standard 16-colour Windows palette,
drawn here pixel by pixel: one letter per pixel, one string per row, top row
first. The button pictures are drawn on silver, which the program makes
transparent (the colour of the bottom-left pixel). Each also gets a form at
twice the size (name@2x.bmp) for screens with two device pixels to the
logical pixel, made from the same drawing with Scale2x, which rounds the
staircases of diagonals and curves instead of doubling every pixel into a
block. Run it again after changing a drawing; the program compiles the
files in.
"""
import math
import os
import struct

# The standard 16-colour Windows palette, and the letter for each colour.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
LETTERS = {
    "k": 0,   # black
    "m": 1,   # maroon
    "o": 3,   # olive
    "t": 6,   # teal
    ".": 7,   # silver: the transparent ground of the button pictures
    "g": 8,   # grey
    "r": 9,   # red
    "G": 10,  # bright green
    "y": 11,  # yellow
    "b": 12,  # blue
    "c": 14,  # cyan
    "w": 15,  # white
}

# A white sheet with its top right corner turned down, under a magnifying
# glass (black rim, grey lens with cyan glints, handle to the lower right).
PREVIEW = [
    ".kkkkkkkk.......",
    ".kwwwwwwkk......",
    ".kwwwwwwkwk.....",
    ".kwwwwwwkkkk....",
    ".kwwwwwwwwwk....",
    ".kwwwwwkkkwk....",
    ".kwwwwkgcgkk....",
    ".kwwwkgcgggk....",
    ".kwwwkcggggk....",
    ".kwwwkgggcgk....",
    ".kwwwwkgcgkk....",
    ".kwwwwwkkkwkk...",
    ".kwwwwwwwwwkkk..",
    ".kwwwwwwwwwk.kkk",
    ".kkkkkkkkkkk..kk",
    "................",
]

# A grey printer with a white strip and a small red lamp on its front,
# under a cyan spanner lying across it, the open jaw to the right.
PRINTER = [
    "................",
    "................",
    "................",
    "................",
    "..kkkkkkkkkkk...",
    ".kgggggggggggk..",
    ".kgggggggggggk..",
    ".kgggggggggggk..",
    ".kgggggggggggk..",
    ".kgggggggggggk..",
    ".kgwwwwwwwwwgk..",
    ".kgggggggggrgk..",
    ".kgggggggggggk..",
    ".kkkkkkkkkkkkk..",
    "................",
    "................",
]
SPANNER = [
    "................",
    "..........ccccc.",
    "..........ccccc.",
    ".........cc.....",
    "ccccccccccc.....",
    "ccccccccccc.....",
    ".........cc.....",
    "..........ccccc.",
    "..........ccccc.",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
]
MAINTENANCE = [
    "".join(s if s != "." else p for p, s in zip(printer, spanner))
    for printer, spanner in zip(PRINTER, SPANNER)
]

# A printer with a white sheet with printed lines standing out of its top
# and a small yellow lamp on its front.
PRINT = [
    "................",
    "....kkkkkkkk....",
    "....kwwwwwwk....",
    "....kwkkkkwk....",
    "....kwwwwwwk....",
    "....kwkkkwwk....",
    "....kwwwwwwk....",
    "..kkkkkkkkkkkk..",
    ".kwwwwwwwwwwwwk.",
    ".kggggggggggggk.",
    ".kggggggggggygk.",
    ".kggggggggggggk.",
    ".kkkkkkkkkkkkkk.",
    ".kgk........kgk.",
    ".kkk........kkk.",
    "................",
]

def close_picture():
    """An open door: a dark doorway in a grey frame, and the olive door
    swung out towards the viewer on its left hinges, its free edge nearer
    and so taller, with a yellow knob."""
    rows = [["."] * 16 for _ in range(16)]
    for y in range(1, 16):
        for x in range(6, 15):
            if x in (6, 14) or y == 1:
                rows[y][x] = "k"
            elif x in (7, 13) or y == 2:
                rows[y][x] = "g"
            else:
                rows[y][x] = "k"
    for x in range(1, 7):
        top, bottom = 1 - (6 - x) // 3, 14 + (6 - x) // 3
        for y in range(top, bottom + 1):
            edge = x in (1, 6) or y in (top, bottom)
            rows[y][x] = "k" if edge else "o"
    rows[8][2] = "y"
    return ["".join(r) for r in rows]


# The two characters of the icon, 15 × 15 each.
NANI = [
    "...............",
    "....k..........",
    "...kkkkkkkkkkk.",
    "...k........k..",
    "..kk........k..",
    "..kk..kkkk..k..",
    ".kkk..k..k..k..",
    ".k.k..k..k..k..",
    "...k..k..k..k..",
    "...k..kkkk..k..",
    "...k..k.....k..",
    "...k..k.....k..",
    "...k........k..",
    "...k.....kkkk..",
    "...............",
]
JI = [
    "...............",
    ".........k.....",
    ".kkkk....k.....",
    ".k..k.kkkkkkk..",
    ".k..k....k.....",
    ".k..k.kkkkkkkk.",
    ".kkkk......k...",
    ".k..k......k...",
    ".k..k.kkkkkkkk.",
    ".k..k..k...k...",
    ".k..k..k...k...",
    ".kkkk...k..k...",
    ".k.........k...",
    ".........kkk...",
    "...............",
]


def icon():
    """何 and 時 in black on bright green across the upper part; below them
    a white clock face with a black rim and tick marks, a red long hand
    pointing to 12 and a blue short hand pointing to 3."""
    rows = [["G"] * 32 for _ in range(32)]
    for glyph, left in ((NANI, 1), (JI, 16)):
        for y, line in enumerate(glyph):
            for x, ch in enumerate(line):
                if ch == "k":
                    rows[y + 1][x + left] = "k"
    cx, cy, radius = 15, 23, 7.5
    for y in range(32):
        for x in range(32):
            d = math.hypot(x - cx, y - cy)
            if d <= radius - 1:
                rows[y][x] = "w"
            elif d <= radius:
                rows[y][x] = "k"
    for hour in range(12):
        a = math.radians(hour * 30)
        rows[round(cy - 5 * math.cos(a))][round(cx + 5 * math.sin(a))] = "k"
    for y in range(cy - 5, cy + 1):
        rows[y][cx] = "r"
    for x in range(cx + 1, cx + 5):
        rows[cy][x] = "b"
    return ["".join(r) for r in rows]


def scale2x(rows):
    """Scale2x (EPX): each pixel becomes four; a corner takes the colour of
    the two neighbours it touches when they agree and the others do not."""
    height, width = len(rows), len(rows[0])

    def at(x, y):
        return rows[min(max(y, 0), height - 1)][min(max(x, 0), width - 1)]

    out = []
    for y in range(height):
        top, bottom = [], []
        for x in range(width):
            p = at(x, y)
            a, b, c, d = at(x, y - 1), at(x + 1, y), at(x - 1, y), at(x, y + 1)
            top += [a if c == a and c != d and a != b else p,
                    b if a == b and a != c and b != d else p]
            bottom += [c if d == c and d != b and c != a else p,
                       d if b == d and b != a and d != c else p]
        out += ["".join(top), "".join(bottom)]
    return out


def write_bmp(path, rows):
    height, width = len(rows), len(rows[0])
    assert all(len(r) == width for r in rows), path
    stride = (width // 2 + 3) // 4 * 4
    pixels = bytearray()
    for line in reversed(rows):  # bottom row first
        row = bytearray()
        for x in range(0, width, 2):
            row.append(LETTERS[line[x]] << 4 | LETTERS[line[x + 1]])
        pixels += row + bytes(stride - len(row))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels), 3780, 3780, 16, 0)
    with open(path, "wb") as f:
        f.write(header + info + palette + pixels)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window", "resources")
    pictures = {"preview": PREVIEW, "maintenance": MAINTENANCE, "print": PRINT,
                "close": close_picture(), "icon": icon()}
    for name, rows in pictures.items():
        write_bmp(os.path.join(out, name + ".bmp"), rows)
        write_bmp(os.path.join(out, name + "@2x.bmp"), scale2x(rows))


if __name__ == "__main__":
    main()
