#!/usr/bin/env python3
"""Writes the pictures of the dress-up room's lists under
assets/Resources/Textures/Icon/ (Faces/, Hairs/, Clothes/, Jewelry/), one
128 x 128 PNG with a clear background per icon the dress-up tables name:
flat round shapes in the colours of the part models
(tools/make_actor_models.py). An entry that takes a part off shows the bare
part crossed out. Also the room's cloud, Textures/DressUp/cloud.png. The output is reproducible. Run from the repository root:
    python3 tools/make_dressup_icons.py
"""
import math
import pathlib

from make_actor_models import png

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Resources" / "Textures" / "Icon"
SIZE = 128

SKIN = (255, 214, 170)
DARK = (40, 40, 40)
HAIR_DARK = (40, 40, 40)
BLONDE = (250, 220, 120)
RED = (220, 60, 60)
GREEN = (90, 190, 110)
CORAL = (250, 120, 90)
WHITE = (255, 255, 255)
KHAKI = (200, 170, 110)
BROWN = (90, 60, 40)
GOLD = (250, 200, 40)
PINK = (250, 170, 200)
GREY = (190, 194, 204)
NO = (230, 70, 70)


# Shapes: functions of a point (0..1, y down) that say whether it is inside.
def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def ring(cx, cy, r, width, lower_only=False):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        return abs(d - r) <= width / 2 and (not lower_only or y > cy)
    return inside


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def stripes(shape, period):
    return lambda x, y: shape(x, y) and int(y / period) % 2 == 0


def slash(width=0.06):
    """The crossing-out: a ring with a line from its upper left to lower right."""
    around = ring(0.5, 0.5, 0.4, width)
    line = lambda x, y: abs((x - y)) / math.sqrt(2) <= width / 2 and math.hypot(x - 0.5, y - 0.5) <= 0.4
    return lambda x, y: around(x, y) or line(x, y)


def picture(layers):
    """layers: [(shape, colour)], painted in order; 2 x 2 samples a pixel."""
    def pixel(px, py):
        r = g = b = a = 0.0
        for sx in (0.25, 0.75):
            for sy in (0.25, 0.75):
                x, y = (px + sx) / SIZE, (py + sy) / SIZE
                colour = None
                for shape, c in layers:
                    if shape(x, y):
                        colour = c
                if colour:
                    r, g, b, a = r + colour[0], g + colour[1], b + colour[2], a + 1
        if a == 0:
            return (0, 0, 0, 0)
        return (round(r / a), round(g / a), round(b / a), round(255 * a / 4))
    return png(SIZE, SIZE, pixel)


HEAD = (ellipse(0.5, 0.55, 0.3, 0.3), SKIN)
EYES = [(ellipse(0.4, 0.53, 0.035, 0.05), DARK), (ellipse(0.6, 0.53, 0.035, 0.05), DARK)]
CAP = lambda c: (lambda x, y: ellipse(0.5, 0.45, 0.33, 0.25)(x, y) and y < 0.47, c)


def tee(colour, stripe=None):
    body = box(0.3, 0.15, 0.7, 0.55)
    sleeves = lambda x, y: (box(0.15, 0.15, 0.3, 0.32)(x, y) or box(0.7, 0.15, 0.85, 0.32)(x, y))
    layers = [(lambda x, y: body(x, y) or sleeves(x, y), colour)]
    if stripe:
        layers.append((stripes(lambda x, y: body(x, y) or sleeves(x, y), 0.06), stripe))
    return layers


def trousers(colour, short=False):
    bottom = 0.72 if short else 0.88
    return [(box(0.32, 0.55, 0.68, 0.62), colour), (box(0.32, 0.6, 0.48, bottom), colour),
            (box(0.52, 0.6, 0.68, bottom), colour)]


def shoes(colour, boots=False):
    top = 0.8 if boots else 0.86
    return [(box(0.28, top, 0.48, 0.93), colour), (box(0.52, top, 0.72, 0.93), colour)]


ICONS = {
    "Faces/Icon_FACE_SUIT_01": [HEAD] + EYES + [(box(0.42, 0.68, 0.58, 0.705), DARK)],
    "Faces/Icon_FACE_SUIT_02": [HEAD] + EYES + [(ring(0.5, 0.62, 0.1, 0.035, True), DARK)],
    "Faces/Icon_FACE_SUIT_03": [HEAD, (box(0.35, 0.52, 0.45, 0.55), DARK),
                                (box(0.55, 0.52, 0.65, 0.55), DARK),
                                (ellipse(0.33, 0.64, 0.05, 0.03), PINK),
                                (ellipse(0.67, 0.64, 0.05, 0.03), PINK),
                                (ellipse(0.5, 0.7, 0.08, 0.06), DARK)],
    "Hairs/Icon_HAIR_DEFAULT": [HEAD] + EYES + [(slash(), NO)],
    "Hairs/Icon_HAIR_01": [HEAD] + EYES + [CAP(HAIR_DARK)],
    "Hairs/Icon_HAIR_02": [(ellipse(0.5, 0.6, 0.36, 0.34), BLONDE), HEAD] + EYES + [CAP(BLONDE)],
    "Hairs/Icon_HAIR_03": [(ellipse(0.5, 0.17, 0.12, 0.1), RED), HEAD] + EYES + [CAP(RED)],
    "Clothes/Icon_CLOTH_DEFAULT": tee(GREY) + [(slash(), NO)],
    "Clothes/Icon_CLOTH_SUIT_01": tee(GREEN) + trousers(DARK) + shoes(RED),
    "Clothes/Icon_CLOTH_SUIT_02": tee(CORAL, WHITE) + trousers(KHAKI, True) + shoes(RED),
    "Clothes/Icon_CLOTH_SUIT_03": tee(GREEN) + trousers(DARK) + shoes(BROWN, True),
    "Jewelry/Icon_JEWELRY_DEFAULT": [(ellipse(0.5, 0.5, 0.2, 0.2), GOLD), (slash(), NO)],
    "Jewelry/Icon_HEAD_JEWELRY_01": [(box(0.25, 0.55, 0.75, 0.72), GOLD)] + [
        (ellipse(0.25 + 0.125 * i, 0.45, 0.05, 0.12), GOLD) for i in range(5)] + [
        (ellipse(0.5, 0.63, 0.05, 0.05), RED)],
    "Jewelry/Icon_FACE_JEWELRY_01": [(ring(0.3, 0.5, 0.15, 0.05), DARK),
                                     (ring(0.7, 0.5, 0.15, 0.05), DARK),
                                     (box(0.44, 0.46, 0.56, 0.5), DARK)],
    "Jewelry/Icon_BACK_JEWELRY_01": [(ellipse(0.3, 0.45, 0.22, 0.15), PINK),
                                     (ellipse(0.7, 0.45, 0.22, 0.15), PINK),
                                     (ellipse(0.33, 0.62, 0.14, 0.1), PINK),
                                     (ellipse(0.67, 0.62, 0.14, 0.1), PINK),
                                     (ellipse(0.5, 0.52, 0.05, 0.12), WHITE)],
}


# The room's cloud, drawn behind its list: 128 x 64.
def cloud_png():
    puffs = [ellipse(0.3, 0.62, 0.2, 0.3), ellipse(0.52, 0.45, 0.24, 0.4),
             ellipse(0.74, 0.6, 0.2, 0.32), box(0.12, 0.62, 0.88, 0.9)]
    def pixel(px, py):
        x, y = (px + 0.5) / 128, (py + 0.5) / 64
        return (255, 255, 255, 255) if any(p(x, y) for p in puffs) else (0, 0, 0, 0)
    return png(128, 64, pixel)


def main():
    cloud = ROOT.parent / "DressUp" / "cloud.png"
    cloud.parent.mkdir(parents=True, exist_ok=True)
    cloud.write_bytes(cloud_png())
    for name, layers in ICONS.items():
        path = ROOT / (name + ".png")
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(picture(layers))


if __name__ == "__main__":
    main()
