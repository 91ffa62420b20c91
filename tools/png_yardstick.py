#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The PNG yardstick of make bench: the processor seconds that PIL takes to
write the RGB image of a PNG file as a PNG at zlib level 6, the median of
RUNS. Usage: png_yardstick.py FILE [RUNS]"""
import io
import sys
import time

from PIL import Image


def main():
    Image.MAX_IMAGE_PIXELS = None  # an A4 page at 600 dpi is over PIL's limit
    page = Image.open(sys.argv[1]).convert("RGB")
    page.load()
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    times = []
    for _ in range(runs):
        out = io.BytesIO()
        start = time.process_time()
        page.save(out, "PNG", compress_level=6)
        times.append(time.process_time() - start)
    times.sort()
    print(f"{times[len(times) // 2]:.3f}")


if __name__ == "__main__":
    main()
