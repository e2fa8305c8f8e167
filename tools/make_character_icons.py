#!/usr/bin/env python3
"""Writes the icons of the two built-in characters, which the character shelf
and the stage show for them: assets/Resources/Sprites/default0.png (the boy, in
a blue shirt) and default1.png (the girl, with long hair and a pink shirt).
Each is 100 x 112 pixels, a child standing on a transparent background. The
output is byte-for-byte reproducible. Run from the repository root:
    python3 tools/make_character_icons.py
"""
import math
import pathlib

from make_effect_textures import png

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Resources" / "Sprites"
WIDTH, HEIGHT = 100, 112
SKIN = (250, 214, 180, 255)
EYES = (60, 50, 50, 255)
CLEAR = (0, 0, 0, 0)


def figure(hair, shirt, trousers, long_hair):
    """The pixel at (x, y), rows from the top, of a child with these colours."""
    def pixel(x, y):
        cx, cy = x + 0.5 - WIDTH / 2, y + 0.5
        head = math.hypot(cx, cy - 30) < 20
        if head and (abs(cx - 7) < 2.5 or abs(cx + 7) < 2.5) and abs(cy - 31) < 2.5:
            return EYES
        if head and cy > 20:
            return SKIN
        if math.hypot(cx, cy - 27) < 22 and cy < 26:
            return hair
        if long_hair and abs(cx) < 22 and abs(cx) > 15 and 26 <= cy < 60:
            return hair
        if abs(cx) < 19 and 52 <= cy < 84:
            return shirt
        if 52 <= cy < 78 and 19 <= abs(cx) < 26:
            return SKIN  # arms
        if 84 <= cy < 106 and 4 <= abs(cx) < 16:
            return trousers
        return CLEAR
    return pixel


def main() -> None:
    ROOT.mkdir(parents=True, exist_ok=True)
    icons = {
        "default0": figure((90, 60, 40, 255), (80, 140, 230, 255), (60, 70, 110, 255), False),
        "default1": figure((150, 80, 50, 255), (240, 130, 170, 255), (110, 80, 150, 255), True),
    }
    for name, pixel in icons.items():
        (ROOT / f"{name}.png").write_bytes(png(pixel, WIDTH, HEIGHT))


if __name__ == "__main__":
    main()
