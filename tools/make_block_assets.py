#!/usr/bin/env python3
"""Writes the pictures and icon animations of the toolbox blocks under
assets/Resources/Block/, and the blocks' icons for the guided lessons under
assets/Resources/BlockIcon/:

  background_actor@2x, background_actor_toolbox    the square tile of a block
  background_loop, background_loop_tablet,         the C-shaped loop on phones,
  background_loop_toolbox                           on tablets, in the toolbox
  icn_block_preview_*                               one icon per block (also in BlockIcon/)
  *Icon.json                                        the moving icons: one looping state each
  emojiIcon/, BGMIcon/, wait/, icn_block_visiable_* the pictures of the drop-down options
  icon_position@2x, icn_lookAt@2x,                  the captions of picked and recorded
  icn_block_value_scale@2x, icon_record_wave@2x     values
  icon_interactive_input_error                      the caption of a value that names nothing

and, under assets/Resources/ itself, the event chooser's pictures of its two
events: icon_event_start (a flag: when the scene starts) and icon_event_click
(a tap: when the actor is tapped).

Every picture is drawn from a few shapes with soft edges, white on a coloured
disc for icons, so each block reads at a glance. The output is byte-for-byte
reproducible. Run from the repository root: python3 tools/make_block_assets.py
"""
import json
import math
import pathlib

from make_effect_textures import png

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Resources"
ICON = 96  # pixels of every icon, option and caption picture
WHITE = (255, 255, 255)


# Shapes are signed distances in picture units (0..1 across the width, y down):
# negative inside. A pixel's coverage is its distance over the size of a pixel.

def disc(cx, cy, r):
    return lambda u, v: math.hypot(u - cx, v - cy) - r


def ring(cx, cy, r, w):
    return lambda u, v: abs(math.hypot(u - cx, v - cy) - r) - w


def box(cx, cy, hw, hh, corner=0.0):
    def d(u, v):
        qx, qy = abs(u - cx) - hw + corner, abs(v - cy) - hh + corner
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - corner
    return d


def bar(ax, ay, bx, by, w):
    """A stroke from a to b with round ends."""
    def d(u, v):
        px, py, ex, ey = u - ax, v - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * ex + py * ey) / (ex * ex + ey * ey)))
        return math.hypot(px - ex * t, py - ey * t) - w
    return d


def polygon(*points):
    """A convex polygon, corners in clockwise order on the screen."""
    edges = list(zip(points, points[1:] + points[:1]))

    def d(u, v):
        worst = -1e9
        for (ax, ay), (bx, by) in edges:
            ex, ey = bx - ax, by - ay
            length = math.hypot(ex, ey)
            worst = max(worst, ((u - ax) * ey - (v - ay) * ex) / length)
        return worst
    return d


def arc(cx, cy, r, w, start, end):
    """Part of a ring, from angle start to end in degrees (0 = right, 90 = down)."""
    def d(u, v):
        a = math.degrees(math.atan2(v - cy, u - cx)) % 360
        inside = start <= a <= end if start <= end else (a >= start or a <= end)
        if inside:
            return abs(math.hypot(u - cx, v - cy) - r) - w
        ends = [(cx + r * math.cos(math.radians(t)), cy + r * math.sin(math.radians(t)))
                for t in (start, end)]
        return min(math.hypot(u - x, v - y) for x, y in ends) - w
    return d


def minus(shape, cut):
    return lambda u, v: max(shape(u, v), -cut(u, v))


def picture(width, height, layers):
    """layers: (colour, shape) painted in order over transparency."""
    pixel_size = 1.0 / width

    def pixel(x, y):
        u, v = (x + 0.5) / width, (y + 0.5) / width
        out = [0.0, 0.0, 0.0, 0.0]
        for colour, shape in layers:
            a = max(0.0, min(1.0, 0.5 - shape(u, v) / pixel_size))
            if len(colour) == 4:
                a *= colour[3] / 255
            if a <= 0:
                continue
            keep = out[3] * (1 - a)
            alpha = a + keep
            for i in range(3):
                out[i] = (colour[i] * a + out[i] * keep) / alpha
            out[3] = alpha
        return (round(out[0]), round(out[1]), round(out[2]), round(out[3] * 255))
    return png(pixel, width, height)


def icon(background, *marks, colour=WHITE):
    """White marks on a coloured disc."""
    return picture(ICON, ICON, [(background, disc(0.5, 0.5, 0.46))] +
                   [(colour, m) for m in marks])


# ---- the block icons -------------------------------------------------------

BLUE, GREEN, ORANGE, PURPLE = (70, 140, 230), (70, 185, 110), (245, 150, 50), (150, 100, 220)
PINK, TEAL, RED, YELLOW = (235, 100, 150), (40, 170, 180), (220, 70, 70), (250, 200, 50)


def eye(cx, cy, s):
    return [minus(box(cx, cy, 0.3 * s, 0.17 * s, 0.17 * s), disc(cx, cy, 0.12 * s))]


BLOCK_ICONS = {
    "icn_block_preview_look@3x": icon(YELLOW, disc(0.38, 0.42, 0.05), disc(0.62, 0.42, 0.05),
                                      arc(0.5, 0.52, 0.17, 0.03, 20, 160), colour=(90, 60, 20)),
    "icn_block_preview_walk@2x": icon(GREEN, bar(0.27, 0.5, 0.65, 0.5, 0.05),
                                      polygon((0.58, 0.32), (0.78, 0.5), (0.58, 0.68))),
    "icn_block_preview_face@2x": icon(BLUE, *eye(0.5, 0.5, 1.0), disc(0.5, 0.5, 0.07)),
    "icn_block_preview_visiable@2x": icon(PURPLE, ring(0.5, 0.5, 0.22, 0.035),
                                          disc(0.5, 0.5, 0.09)),
    "icn_block_preview_scale@2x": icon(TEAL, box(0.36, 0.64, 0.1, 0.1, 0.02),
                                       minus(box(0.52, 0.48, 0.24, 0.24, 0.04),
                                             box(0.52, 0.48, 0.19, 0.19, 0.02)),
                                       bar(0.45, 0.55, 0.62, 0.38, 0.03)),
    "icn_block_preview_record@2x": icon(RED, box(0.5, 0.42, 0.09, 0.17, 0.09),
                                        arc(0.5, 0.47, 0.17, 0.03, 0, 180),
                                        bar(0.5, 0.64, 0.5, 0.74, 0.03)),
    "icn_block_preview_music@2x": icon(PINK, disc(0.42, 0.66, 0.09), bar(0.5, 0.66, 0.5, 0.28, 0.03),
                                       bar(0.5, 0.29, 0.66, 0.38, 0.035)),
    "icn_block_preview_jumpto@3x": icon(ORANGE, box(0.5, 0.7, 0.2, 0.06, 0.02),
                                        arc(0.5, 0.55, 0.2, 0.035, 180, 340),
                                        polygon((0.62, 0.5), (0.76, 0.44), (0.74, 0.6))),
    "icn_block_preview_take@3x": icon(GREEN, box(0.5, 0.62, 0.16, 0.13, 0.03),
                                      bar(0.5, 0.42, 0.5, 0.26, 0.035),
                                      polygon((0.38, 0.32), (0.5, 0.2), (0.62, 0.32))),
    "putDown/icn_block_preview_drop_pre@2x": icon(BLUE, box(0.5, 0.68, 0.16, 0.1, 0.03),
                                                  bar(0.5, 0.24, 0.5, 0.42, 0.035),
                                                  polygon((0.62, 0.42), (0.5, 0.54), (0.38, 0.42))),
    "icn_block_preview_give@2x": icon(ORANGE, disc(0.7, 0.36, 0.09),
                                      disc(0.28, 0.66, 0.04), disc(0.4, 0.52, 0.04),
                                      disc(0.54, 0.42, 0.04)),
    "wait/icn_block_preview_wait@2x": icon(TEAL, ring(0.5, 0.5, 0.24, 0.035),
                                           bar(0.5, 0.5, 0.5, 0.33, 0.03),
                                           bar(0.5, 0.5, 0.63, 0.55, 0.03)),
}

# The icons that move in the toolbox and in a running block; the clip's length
# is the cycle of the icon's animation.
ANIMATED_ICONS = ["EmojiIcon", "GoToIcon", "LookAtIcon", "VisiableIcon", "ScaleIcon",
                  "JumpOntoIcon", "PickUpIcon", "PutDownIcon", "ThrowIcon"]


def icon_animator(name: str) -> dict:
    return {"layers": [{"name": "Base Layer", "weight": 1, "entry": "play",
                        "states": [{"name": "play", "clip": name, "length": 1.0, "loop": True}],
                        "transitions": []}]}


# ---- the backgrounds -------------------------------------------------------

TILE, TILE_EDGE = (255, 190, 70), (225, 140, 30)
LOOP, LOOP_EDGE = (120, 200, 240), (60, 150, 210)


def tile(size: int) -> bytes:
    return picture(size, size, [(TILE_EDGE, box(0.5, 0.5, 0.48, 0.48, 0.14)),
                                (TILE, box(0.5, 0.48, 0.44, 0.44, 0.12))])


def loop(width: int, height: int, top=0.62, bottom=0.3) -> bytes:
    """A C: a top bar with the loop's arrow, a spine on the left, a bottom bar.
    The bars' heights are in picture units (the picture's width is 1)."""
    h = height / width
    body = minus(box(0.5, h / 2, 0.48, h / 2 - 0.02, 0.1),
                 box(0.75, top + (h - top - bottom) / 2, 0.48, (h - top - bottom) / 2, 0.06))
    return picture(width, height, [(LOOP_EDGE, body),
                                   (LOOP, lambda u, v: body(u, v) + 0.03),
                                   (WHITE, arc(0.32, 0.31, 0.14, 0.03, 200, 160)),
                                   (WHITE, polygon((0.38, 0.13), (0.5, 0.2), (0.38, 0.27)))])


# ---- the options and captions ---------------------------------------------

# Emotion pictures in their numbering: neutral first. Each is a face with eyes
# (dots, lines or hearts) and a mouth (an arc up, down, or a line).
FACES = [  # (tint, eyes, mouth)
    ((250, 210, 80), "dot", "line"),      # 1 neutral
    ((250, 200, 60), "arc", "smile"),     # 2 laughing
    ((150, 190, 240), "dot", "frown"),    # 3 crying
    ((250, 150, 180), "heart", "smile"),  # 4 in love
    ((240, 110, 90), "slant", "frown"),   # 5 angry
    ((190, 160, 230), "ring", "line"),    # 6 dizzy
    ((230, 230, 200), "ring", "open"),    # 7 stunned
    ((170, 190, 220), "dot", "frown"),    # 8 sad
    ((200, 200, 230), "line", "line"),    # 9 sleepy
    ((170, 220, 130), "slant", "line"),   # 10 envious
    ((200, 220, 240), "ring", "frown"),   # 11 afraid
    ((250, 180, 170), "arc", "line"),     # 12 shy
    ((230, 210, 150), "dot", "open"),     # 13 doubtful
    ((250, 220, 90), "dot", "smile"),     # 14 happy
    ((250, 190, 90), "arc", "wide"),      # 15 proud
]
FACE_MARK = (80, 50, 30)


def face(tint, eyes, mouth) -> bytes:
    marks = []
    for cx in (0.36, 0.64):
        marks += {
            "dot": [disc(cx, 0.42, 0.05)],
            "arc": [arc(cx, 0.45, 0.07, 0.022, 200, 340)],
            "heart": [disc(cx - 0.035, 0.4, 0.04), disc(cx + 0.035, 0.4, 0.04),
                      polygon((cx - 0.075, 0.41), (cx + 0.075, 0.41), (cx, 0.5))],
            "slant": [bar(cx - 0.07, 0.38 if cx < 0.5 else 0.44, cx + 0.07,
                          0.44 if cx < 0.5 else 0.38, 0.022)],
            "ring": [ring(cx, 0.42, 0.055, 0.02)],
            "line": [bar(cx - 0.06, 0.43, cx + 0.06, 0.43, 0.022)],
        }[eyes]
    marks += {
        "smile": [arc(0.5, 0.56, 0.15, 0.025, 20, 160)],
        "wide": [minus(disc(0.5, 0.6, 0.16), box(0.5, 0.5, 0.2, 0.1))],
        "frown": [arc(0.5, 0.78, 0.14, 0.025, 210, 330)],
        "line": [bar(0.4, 0.67, 0.6, 0.67, 0.022)],
        "open": [ring(0.5, 0.67, 0.06, 0.022)],
    }[mouth]
    return picture(ICON, ICON, [(tint, disc(0.5, 0.5, 0.44))] + [(FACE_MARK, m) for m in marks])


TRACKS = {  # picture name: colour of its note
    "cheerful": (250, 190, 40), "funny": (245, 130, 60), "quite": (120, 170, 230),
    "relaxed": (110, 200, 160), "triumph": (230, 80, 80), "rural": (140, 190, 80),
    "terror": (110, 80, 140), "danger": (200, 60, 40), "epic": (90, 90, 200),
    "fantasy": (200, 110, 220),
}
NOTE = [disc(0.42, 0.66, 0.09), bar(0.5, 0.66, 0.5, 0.28, 0.03), bar(0.5, 0.29, 0.66, 0.38, 0.035)]
SLASH = bar(0.25, 0.25, 0.75, 0.75, 0.04)


def clock_with_dots(count: int) -> bytes:
    dots = [disc(0.5 + 0.16 * math.sin(2 * math.pi * i / 4), 0.5 - 0.16 * math.cos(2 * math.pi * i / 4),
                 0.055) for i in range(count)]
    return icon(TEAL, ring(0.5, 0.5, 0.3, 0.03), *dots)


def options_and_captions() -> dict:
    out = {}
    for number, (tint, eyes, mouth) in enumerate(FACES, start=1):
        out[f"emojiIcon/icon_block_value_look_{number}@2x"] = face(tint, eyes, mouth)
    for name, colour in TRACKS.items():
        out[f"BGMIcon/{name}"] = icon(colour, *NOTE)
    out["BGMIcon/none"] = icon((160, 160, 160), *NOTE, SLASH)
    for seconds in range(1, 5):
        out[f"wait/icn_block_value_wait_{seconds}@2x"] = clock_with_dots(seconds)
    out["icn_block_visiable_on@2x"] = icon(PURPLE, *eye(0.5, 0.5, 1.0), disc(0.5, 0.5, 0.07))
    out["icn_block_visiable_off@2x"] = icon((150, 140, 170), *eye(0.5, 0.5, 1.0),
                                            disc(0.5, 0.5, 0.07), SLASH)
    out["icon_position@2x"] = icon(GREEN, minus(disc(0.5, 0.4, 0.15), disc(0.5, 0.4, 0.06)),
                                   polygon((0.37, 0.47), (0.63, 0.47), (0.5, 0.76)))
    out["icn_lookAt@2x"] = icon(BLUE, *eye(0.44, 0.5, 0.8), disc(0.44, 0.5, 0.055),
                                polygon((0.7, 0.36), (0.84, 0.5), (0.7, 0.64)))
    out["icn_block_value_scale@2x"] = BLOCK_ICONS["icn_block_preview_scale@2x"]
    out["icon_record_wave@2x"] = icon(RED, *[bar(0.3 + 0.1 * i, 0.5 - h, 0.3 + 0.1 * i, 0.5 + h, 0.025)
                                             for i, h in enumerate((0.06, 0.14, 0.2, 0.12, 0.05))])
    out["icon_interactive_input_error"] = icon(RED, bar(0.5, 0.28, 0.5, 0.56, 0.045),
                                               disc(0.5, 0.7, 0.05))
    return out


EVENT_ICONS = {
    "icon_event_start": icon(GREEN, bar(0.36, 0.26, 0.36, 0.76, 0.03),
                             polygon((0.39, 0.26), (0.7, 0.37), (0.39, 0.48))),
    "icon_event_click": icon(ORANGE, disc(0.5, 0.5, 0.08), ring(0.5, 0.5, 0.17, 0.025),
                             arc(0.5, 0.5, 0.28, 0.025, 200, 340),
                             arc(0.5, 0.5, 0.28, 0.025, 20, 160)),
}


def write(path: pathlib.Path, data: bytes) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def main() -> None:
    block = ROOT / "Block"
    write(block / "background_actor@2x.png", tile(152))
    write(block / "background_actor_toolbox.png", tile(120))
    write(block / "background_loop_tablet.png", loop(232, 344))
    write(block / "background_loop.png", loop(284, 422))
    write(block / "background_loop_toolbox.png", loop(136, 136, top=0.55, bottom=0.2))
    for name, data in BLOCK_ICONS.items():
        write(block / f"{name}.png", data)
        write(ROOT / "BlockIcon" / f"{name}.png", data)
    for name in ANIMATED_ICONS:
        write(block / f"{name}.json",
              (json.dumps(icon_animator(name), indent=2) + "\n").encode("utf-8"))
    for name, data in options_and_captions().items():
        write(block / f"{name}.png", data)
    for name, data in EVENT_ICONS.items():
        write(ROOT / f"{name}.png", data)


if __name__ == "__main__":
    main()
