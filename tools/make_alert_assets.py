#!/usr/bin/env python3
"""Writes the alerts' pictures and their loading animation's data.

assets/Resources/Sprites/Alert/: img_alert_download_fail@2x.png (a grey cloud
with a red cross) and img_alert_downloading@2x.png (a blue cloud with a white
arrow), 240 x 240 pixels each; assets/Resources/Spines/InteractiveLesson/
effect_SkeletonData.json (the animation "loading", a one-second cycle). The
output is byte-for-byte reproducible (no timestamps).
Run from the repository root: python3 tools/make_alert_assets.py
"""
import json
import math
import pathlib
import struct
import zlib

from make_effect_textures import chunk

SIZE = 240

def png(pixel) -> bytes:
    rows = []
    for y in range(SIZE):
        row = bytearray([0])  # filter: none
        for x in range(SIZE):
            row += bytes(pixel(x, y))
        rows.append(bytes(row))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def in_cloud(x, y):
    """Three overlapping discs on a flat base."""
    discs = [(80, 130, 46), (130, 105, 60), (175, 135, 40)]
    if any(math.hypot(x - cx, y - cy) <= r for cx, cy, r in discs):
        return True
    return 80 <= x <= 175 and 130 <= y <= 175


def cloud_picture(cloud, mark):
    def pixel(x, y):
        if mark(x, y):
            return (255, 255, 255, 255) if cloud[0] < 200 else (220, 60, 60, 255)
        if in_cloud(x, y):
            return cloud
        return (0, 0, 0, 0)
    return pixel


def cross(x, y):
    u, v = x - 128, y - 140
    return abs(u) <= 26 and abs(v) <= 26 and (abs(u - v) <= 6 or abs(u + v) <= 6)


def arrow(x, y):
    u, v = x - 128, y - 140
    shaft = abs(u) <= 7 and -30 <= v <= 10
    head = 10 <= v <= 30 and abs(u) <= 30 - v
    return shaft or head


def main():
    root = pathlib.Path("assets/Resources")
    sprites = root / "Sprites/Alert"
    sprites.mkdir(parents=True, exist_ok=True)
    (sprites / "img_alert_download_fail@2x.png").write_bytes(
        png(cloud_picture((225, 225, 230, 255), cross)))
    (sprites / "img_alert_downloading@2x.png").write_bytes(
        png(cloud_picture((90, 160, 235, 255), arrow)))
    spines = root / "Spines/InteractiveLesson"
    spines.mkdir(parents=True, exist_ok=True)
    (spines / "effect_SkeletonData.json").write_text(
        json.dumps({"animations": {"loading": 1.0}}, indent=2) + "\n")


if __name__ == "__main__":
    main()
