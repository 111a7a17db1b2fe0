#!/usr/bin/env python3
"""Draws the HUD's pill sprites into assets/sprites: white, anti-aliased, at the aspect of the
widgets that show them, so stretching them keeps their ends round. Usage: hud_sprites.py"""
import math
import os
import struct
import zlib

SPRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")

# name: (width, height) in pixels; the ends are half circles of the full height.
PILLS = {"hud_bar": (320, 32), "hud_pill": (240, 80)}


def coverage(x, y, width, height):
    """How much of the pixel whose centre is (x, y) the pill covers, from its signed distance."""
    r = height / 2.0
    cx = min(max(x, r), width - r)
    d = math.hypot(x - cx, y - r) - r
    return min(max(0.5 - d, 0.0), 1.0)


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    for name, (width, height) in PILLS.items():
        rows = []
        for j in range(height):
            row = []
            for i in range(width):
                a = coverage(i + 0.5, j + 0.5, width, height)
                row += [255, 255, 255, int(round(a * 255))]
            rows.append(row)
        with open(os.path.join(SPRITES, name + ".png"), "wb") as f:
            f.write(png(width, height, rows))


if __name__ == "__main__":
    main()
