#!/usr/bin/env python3
"""Writes the sprite sheets of the show and hide effects to assets/Resources/Textures/Effects.

Each sheet is 512 x 256 pixels: 4 columns and 2 rows of 128-pixel cells, of
which the effect plays six: the bottom row, then the first two of the top row
(cell rows count from the bottom, as texture coordinates do). The show effect is a ring of
light that opens and fades; the hide effect a puff that gathers and shrinks
away. The output is byte-for-byte reproducible (no timestamps).
Run from the repository root: python3 tools/make_effect_textures.py
"""
import math
import pathlib
import struct
import zlib

WIDTH, HEIGHT, CELL = 512, 256, 128
PLAYED = 6  # cells (0, 0) ... (3, 0), (0, 1), (1, 1)


def chunk(kind: bytes, data: bytes) -> bytes:
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(pixel, width: int = WIDTH, height: int = HEIGHT) -> bytes:
    rows = []
    for y in range(height):
        row = bytearray([0])  # filter: none
        for x in range(width):
            row += bytes(pixel(x, y))
        rows.append(bytes(row))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def ring(x: int, y: int, radius: float, width: float, colour, strength: float):
    """A soft ring of the given radius around the centre of the cell holding (x, y)."""
    cx, cy = x % CELL - CELL / 2 + 0.5, y % CELL - CELL / 2 + 0.5
    off = abs(math.hypot(cx, cy) - radius)
    alpha = max(0.0, 1.0 - off / width) * strength
    return (*colour, int(255 * alpha))


def frame_of(x: int, y: int) -> int:
    """The frame a pixel belongs to. PNG rows run from the top, while the
    effect names cells as texture coordinates do, rows counted from the bottom."""
    return ((HEIGHT - 1 - y) // CELL) * 4 + x // CELL


def show(x: int, y: int):
    f = frame_of(x, y)
    if f >= PLAYED:
        return (0, 0, 0, 0)
    t = f / (PLAYED - 1)
    return ring(x, y, 8 + 48 * t, 6 + 10 * t, (255, 236, 140), 1.0 - 0.6 * t)


def hide(x: int, y: int):
    f = frame_of(x, y)
    if f >= PLAYED:
        return (0, 0, 0, 0)
    t = f / (PLAYED - 1)
    return ring(x, y, 56 - 48 * t, 16 - 8 * t, (200, 210, 230), 1.0 - 0.7 * t)


def main() -> None:
    out = pathlib.Path("assets/Resources/Textures/Effects")
    out.mkdir(parents=True, exist_ok=True)
    (out / "effect_show.png").write_bytes(png(show))
    (out / "effect_hide.png").write_bytes(png(hide))


if __name__ == "__main__":
    main()
