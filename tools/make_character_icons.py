#!/usr/bin/env python3
"""Writes the icons of the two built-in characters, which the character shelf
and the stage show for them, in the colours of the parts they wear
(tools/make_actor_models.py): assets/Resources/Sprites/default0.png (the boy:
short dark hair, a green tee, dark jeans) and default1.png (the girl: long
blonde hair, a striped shirt, khaki shorts). Both wear red sneakers. Each is
100 x 112 pixels, a child standing on a transparent background. The output is
byte-for-byte reproducible. Run from the repository root:
    python3 tools/make_character_icons.py
"""
import math
import pathlib

from make_effect_textures import png

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Resources" / "Sprites"
WIDTH, HEIGHT = 100, 112
SKIN = (250, 214, 180, 255)
EYES = (60, 50, 50, 255)
SHOES = (220, 60, 60, 255)
CLEAR = (0, 0, 0, 0)


def figure(hair, shirt, legs, long_hair, stripes=None, shorts=None):
    """The pixel at (x, y), rows from the top, of a child with these colours:
    `stripes` bands the shirt, `shorts` covers the top of the legs."""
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
            return stripes if stripes and int(cy - 52) % 8 >= 5 else shirt
        if 52 <= cy < 78 and 19 <= abs(cx) < 26:
            return SKIN  # arms
        if 84 <= cy < 106 and 4 <= abs(cx) < 16:
            if cy >= 101:
                return SHOES
            return shorts if shorts and cy < 92 else legs
        return CLEAR
    return pixel


def main() -> None:
    ROOT.mkdir(parents=True, exist_ok=True)
    icons = {
        "default0": figure((40, 40, 40, 255), (90, 190, 110, 255), (40, 40, 40, 255), False),
        "default1": figure((250, 220, 120, 255), (250, 120, 90, 255), (70, 110, 200, 255), True,
                           stripes=(255, 255, 255, 255), shorts=(200, 170, 110, 255)),
    }
    for name, pixel in icons.items():
        (ROOT / f"{name}.png").write_bytes(png(pixel, WIDTH, HEIGHT))


if __name__ == "__main__":
    main()
