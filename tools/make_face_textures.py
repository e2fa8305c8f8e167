#!/usr/bin/env python3
"""Writes the placeholder face and mouth atlases to assets/Resources/Textures/Faces.

Each atlas is 8 x 8 cells of 2 x 2 pixels; cell (column c, row r from the top)
has the colour (32 c, 32 r, base, 255), so a test can tell cells and the image's
orientation apart. The output is byte-for-byte reproducible (no timestamps).
Run from the repository root: python3 tools/make_face_textures.py
"""
import pathlib
import struct
import zlib

CELLS = 8
CELL_PIXELS = 2
ATLASES = {"face_atlas_01": 0, "mouth_atlas_01": 128, "face_atlas_02": 255}


def chunk(kind: bytes, data: bytes) -> bytes:
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def atlas_png(base: int) -> bytes:
    size = CELLS * CELL_PIXELS
    rows = []
    for y in range(size):
        row = bytearray([0])  # filter: none
        for x in range(size):
            row += bytes([32 * (x // CELL_PIXELS), 32 * (y // CELL_PIXELS), base, 255])
        rows.append(bytes(row))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main() -> None:
    out = pathlib.Path("assets/Resources/Textures/Faces")
    out.mkdir(parents=True, exist_ok=True)
    for name, base in ATLASES.items():
        (out / f"{name}.png").write_bytes(atlas_png(base))


if __name__ == "__main__":
    main()
