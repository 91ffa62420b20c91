#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the page's icons: a clock face with a red long hand.

    make_icons.py OUT_DIR
"""
import math
import pathlib
import sys

from PIL import Image, ImageDraw


def icon(size, maskable=False):
    scale = 4  # drawn large, then reduced: smooth edges
    n = size * scale
    image = Image.new("RGB", (n, n), (176, 40, 40) if maskable else (244, 241, 236))
    draw = ImageDraw.Draw(image)
    r = n * (0.34 if maskable else 0.46)
    c = n / 2
    draw.ellipse((c - r, c - r, c + r, c + r), fill="white", outline="black", width=int(n * 0.03))
    for k in range(12):
        a = math.radians(k * 30)
        inner = r * (0.78 if k % 3 == 0 else 0.86)
        draw.line((c + math.cos(a) * inner, c + math.sin(a) * inner,
                   c + math.cos(a) * r * 0.95, c + math.sin(a) * r * 0.95),
                  fill="black", width=int(n * (0.025 if k % 3 == 0 else 0.012)))
    # 10:10, the hands a clock shop shows.
    hour = math.radians(-90 + 10 * 30 + 5)
    minute = math.radians(-90 + 10 * 6)
    draw.line((c, c, c + math.cos(hour) * r * 0.5, c + math.sin(hour) * r * 0.5),
              fill="black", width=int(n * 0.05))
    draw.line((c, c, c + math.cos(minute) * r * 0.78, c + math.sin(minute) * r * 0.78),
              fill=(220, 0, 0), width=int(n * 0.035))
    w = n * 0.03
    draw.ellipse((c - w, c - w, c + w, c + w), fill="black")
    return image.resize((size, size), Image.LANCZOS)


def main(out):
    out = pathlib.Path(out)
    out.mkdir(parents=True, exist_ok=True)
    for size in (180, 192, 512):
        icon(size).save(out / f"icon-{size}.png", optimize=True)
    icon(512, maskable=True).save(out / "icon-maskable-512.png", optimize=True)


if __name__ == "__main__":
    main(sys.argv[1])
