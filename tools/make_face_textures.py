#!/usr/bin/env python3
"""Writes the face and mouth atlases of the actors to assets/Resources/Textures/Faces:

  face_atlas_01    the child's eyes and brows
  mouth_atlas_01   the child's mouths
  face_atlas_02    the bird's eyes and brows
  mouth_atlas_02   the bird's beaks

Each atlas is 8 x 8 cells of 64 pixels, cell (column, row) counted from the
top left as the face and mouth tables (assets/Resources/Configs/FaceConfig.json
and MouthConfig.json) name them; every cell the tables name holds its drawing,
the others stay transparent. Drawings are a few bold shapes with soft edges on
transparency, in the style of the block icons, so that a face reads at the
size a child sees it on the stage; the actors' shader drops what is
transparent, and the head shows through.

Fixed points that tests read: in every face atlas the pupil of the left eye of
cell (0, 0) (IDLE) is EYE at the eye's middle, and the hearts of cell (7, 0)
(LOVE) are HEART at theirs (see IDLE_LEFT_EYE and LOVE_LEFT_HEART).
The output is byte-for-byte reproducible (no timestamps).
Run from the repository root: python3 tools/make_face_textures.py
"""
import json
import math
import pathlib

from make_block_assets import arc, bar, box, disc, minus, polygon, ring
from make_effect_textures import png

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Resources"
CELLS, CELL = 8, 64
SIZE = CELLS * CELL

EYE = (45, 32, 36)
WHITE = (255, 255, 255)
TEAR = (90, 170, 245)
BLUSH = (250, 150, 160)
HEART = (235, 60, 95)
MARK = (120, 90, 200)     # spirals, the sleeper's z, the thinker's dots
SWEAT = (140, 200, 250)
ANGER = (230, 50, 50)
STAR = (255, 205, 40)
LIPS = (150, 50, 55)      # the mouth's line and inside
TONGUE = (245, 120, 130)
BEAK = (245, 150, 40)
BEAK_EDGE = (190, 95, 25)

# Where tests look (cell-local units, 0..1 across, y down).
IDLE_LEFT_EYE = (0.32, 0.56)
LOVE_LEFT_HEART = (0.32, 0.56)


class Style:
    def __init__(self, eyes, brow, eye_size):
        self.eyes = eyes          # the two eyes' middles
        self.brow = brow          # the brows' colour
        self.size = eye_size      # the eyes' half-height


KID = Style([(0.32, 0.56), (0.68, 0.56)], (95, 58, 38), 0.105)
BIRD = Style([(0.32, 0.56), (0.68, 0.56)], (170, 95, 20), 0.115)


# ---- eyes ------------------------------------------------------------------
# Each takes the eye's middle, its half-height and which eye it is (-1 the
# left one as the picture shows it, +1 the right one), and gives layers.

def open_eye(cx, cy, s, side, look=(0.0, 0.0)):
    x, y = cx + look[0], cy + look[1]
    return [(EYE, box(x, y, 0.72 * s, s, 0.72 * s)),
            (WHITE, disc(x - 0.3 * s, y - 0.42 * s, 0.26 * s))]


def wide_eye(cx, cy, s, side, look=(0.0, 0.0)):
    """White with a small pupil: surprise and fear."""
    return [(EYE, box(cx, cy, 0.9 * s, 1.1 * s, 0.9 * s)),
            (WHITE, box(cx, cy, 0.72 * s, 0.92 * s, 0.72 * s)),
            (EYE, disc(cx + look[0], cy + look[1], 0.32 * s))]


def lidded_eye(cx, cy, s, side, look=(0.0, 0.0), lid=0.0):
    """An open eye under a lid; lid 0 covers the top half, 0.5 three quarters."""
    x, y = cx + look[0], cy + look[1]
    top = cy - s + (1.0 + lid) * s
    shape = minus(box(x, y, 0.72 * s, s, 0.72 * s), box(cx, top - 2 * s, 2 * s, 2 * s))
    return [(EYE, shape), (EYE, bar(cx - 0.95 * s, top, cx + 0.95 * s, top, 0.2 * s))]


def line_eye(cx, cy, s, side):
    return [(EYE, bar(cx - 0.75 * s, cy, cx + 0.75 * s, cy, 0.22 * s))]


def arch_eye(cx, cy, s, side):
    """^ : happy, eyes closed by the cheeks."""
    return [(EYE, arc(cx, cy + 0.35 * s, 0.7 * s, 0.22 * s, 195, 345))]


def smile_eye(cx, cy, s, side):
    """A closed, content eye, curved down."""
    return [(EYE, arc(cx, cy - 0.45 * s, 0.7 * s, 0.22 * s, 15, 165))]


def squeeze_eye(cx, cy, s, side):
    """> and <, squeezed shut."""
    tip = cx - side * 0.45 * s
    back = cx + side * 0.6 * s
    return [(EYE, bar(back, cy - 0.6 * s, tip, cy, 0.22 * s)),
            (EYE, bar(tip, cy, back, cy + 0.6 * s, 0.22 * s))]


def heart_eye(cx, cy, s, side, grow=1.0):
    r = 0.45 * s * grow
    return [(HEART, disc(cx - r * 0.85, cy - r * 0.35, r)),
            (HEART, disc(cx + r * 0.85, cy - r * 0.35, r)),
            (HEART, polygon((cx - 1.75 * r, cy - 0.1 * r), (cx + 1.75 * r, cy - 0.1 * r),
                            (cx, cy + 1.9 * r))),
            (WHITE, disc(cx - r * 1.05, cy - r * 0.6, 0.3 * r))]


def spiral_eye(cx, cy, s, side, turn=0):
    return [(MARK, ring(cx, cy, 0.85 * s, 0.15 * s)),
            (MARK, arc(cx, cy, 0.5 * s, 0.15 * s, turn, turn + 250)),
            (MARK, disc(cx, cy, 0.18 * s))]


def brows(style, kind, lift=0.0):
    """kind: level, angry (inner ends down), sad (inner ends up), raised,
    left_up / right_up (one brow raised)."""
    out = []
    for (cx, cy), side in zip(style.eyes, (-1, 1)):
        y = cy - style.size - 0.1 - lift
        inner, outer = cx - side * 0.07, cx + side * 0.08
        dy_inner, dy_outer = {
            "level": (0.0, 0.0), "angry": (0.05, -0.03), "sad": (-0.05, 0.02),
            "raised": (-0.05, -0.05),
            "left_up": ((-0.07, -0.07) if side < 0 else (0.02, 0.02)),
            "right_up": ((-0.07, -0.07) if side > 0 else (0.02, 0.02)),
        }[kind]
        out.append((style.brow, bar(inner, y + dy_inner, outer, y + dy_outer, 0.024)))
    return out


def eyes(style, eye, **options):
    out = []
    for (cx, cy), side in zip(style.eyes, (-1, 1)):
        out += eye(cx, cy, style.size, side, **options)
    return out


def tear(x, y, s=1.0):
    return [(TEAR, disc(x, y, 0.035 * s)),
            (TEAR, polygon((x - 0.033 * s, y - 0.01 * s), (x, y - 0.08 * s),
                           (x + 0.033 * s, y - 0.01 * s)))]


def blush():
    return [(BLUSH, box(0.17, 0.78, 0.08, 0.04, 0.04)), (BLUSH, box(0.83, 0.78, 0.08, 0.04, 0.04))]


def sparkle(x, y, r):
    return [(STAR, polygon((x, y - r), (x + 0.3 * r, y), (x, y + r), (x - 0.3 * r, y))),
            (STAR, polygon((x - r, y), (x, y - 0.3 * r), (x + r, y), (x, y + 0.3 * r)))]


def z_mark(x, y, r):
    return [(MARK, bar(x - r, y - r, x + r, y - r, 0.018)), (MARK, bar(x + r, y - r, x - r, y + r, 0.018)),
            (MARK, bar(x - r, y + r, x + r, y + r, 0.018))]


def anger_mark(x, y):
    r = 0.05
    return [(ANGER, arc(x - r, y - r, r * 0.8, 0.016, 350, 100)),
            (ANGER, arc(x + r, y - r, r * 0.8, 0.016, 80, 190)),
            (ANGER, arc(x - r, y + r, r * 0.8, 0.016, 260, 10)),
            (ANGER, arc(x + r, y + r, r * 0.8, 0.016, 170, 280))]


def sweat(x, y):
    return [(SWEAT, disc(x, y, 0.04)), (SWEAT, polygon((x - 0.037, y - 0.012), (x, y - 0.1),
                                                       (x + 0.037, y - 0.012)))]


def question(x, y):
    return [(MARK, arc(x, y - 0.06, 0.045, 0.016, 180, 90)), (MARK, bar(x, y - 0.015, x, y + 0.01, 0.016)),
            (MARK, disc(x, y + 0.05, 0.018))]


def thought_dots(x, y, rising):
    return [(MARK, disc(x + 0.05 * i * rising, y - 0.06 * i, 0.014 + 0.007 * i)) for i in range(3)]


def note(x, y):
    return [(MARK, disc(x, y, 0.035)), (MARK, bar(x + 0.03, y, x + 0.03, y - 0.12, 0.012)),
            (MARK, bar(x + 0.03, y - 0.12, x + 0.08, y - 0.09, 0.014))]


def face_cells(st):
    """Cell (column, row) -> layers, for every face the face table names."""
    L, R = st.eyes
    return {
        # IDLE: open, then a blink
        (0, 0): brows(st, "level") + eyes(st, open_eye),
        (1, 0): brows(st, "level") + eyes(st, line_eye),
        # HAPPY: ^ ^, brows bobbing
        (2, 0): brows(st, "raised") + eyes(st, arch_eye) + blush(),
        (3, 0): brows(st, "raised", 0.03) + eyes(st, arch_eye) + blush(),
        # CRY: shut, with tears running
        (4, 0): brows(st, "sad") + eyes(st, squeeze_eye) + tear(L[0], 0.8) + tear(R[0], 0.72),
        (5, 0): brows(st, "sad") + eyes(st, squeeze_eye) + tear(L[0], 0.72) + tear(R[0], 0.84),
        # LOVE: hearts that beat
        (6, 0): brows(st, "raised") + eyes(st, heart_eye, grow=0.85),
        (7, 0): brows(st, "raised") + eyes(st, heart_eye, grow=1.0),
        # ANGRY: brows down, a cross mark
        (0, 1): brows(st, "angry") + eyes(st, lidded_eye, lid=-0.4),
        (1, 1): brows(st, "angry", -0.02) + eyes(st, lidded_eye, lid=-0.4) + anger_mark(0.86, 0.16),
        # VERTIGO: spinning spirals
        (2, 1): eyes(st, spiral_eye, turn=0),
        (3, 1): eyes(st, spiral_eye, turn=180),
        # STUNNED: wide, a glint of shock
        (4, 1): brows(st, "raised", 0.03) + eyes(st, wide_eye),
        (5, 1): brows(st, "raised", 0.05) + eyes(st, wide_eye) + sparkle(0.88, 0.16, 0.06),
        # TALK: bright, brows up
        (6, 1): brows(st, "raised") + eyes(st, open_eye),
        # SING: content, with a note
        (0, 2): brows(st, "raised") + eyes(st, smile_eye) + note(0.86, 0.26),
        (1, 2): brows(st, "raised", 0.03) + eyes(st, smile_eye) + note(0.84, 0.2),
        # SAD: looking down, brows up in the middle
        (2, 2): brows(st, "sad") + eyes(st, open_eye, look=(0.0, 0.03)),
        (3, 2): brows(st, "sad") + eyes(st, open_eye, look=(0.0, 0.03)) + tear(L[0] - 0.04, 0.82, 0.8),
        # FEAR: wide and trembling, a drop of sweat
        (4, 2): brows(st, "sad", 0.03) + eyes(st, wide_eye, look=(-0.015, 0.0)) + sweat(0.88, 0.3),
        (5, 2): brows(st, "sad", 0.03) + eyes(st, wide_eye, look=(0.015, 0.0)) + sweat(0.88, 0.36),
        # SLEEPY: heavy lids, then asleep
        (6, 2): brows(st, "level") + eyes(st, lidded_eye, lid=0.4) + z_mark(0.86, 0.2, 0.03),
        (7, 2): brows(st, "level") + eyes(st, smile_eye) + z_mark(0.84, 0.14, 0.04),
        # ENVY: a sideways glance one way, then the other
        (0, 3): brows(st, "angry") + eyes(st, lidded_eye, look=(-0.035, 0.02), lid=0.1),
        (1, 3): brows(st, "angry") + eyes(st, lidded_eye, look=(0.035, 0.02), lid=0.1),
        # WALK: looking ahead
        (2, 3): brows(st, "level", -0.02) + eyes(st, open_eye, look=(0.0, -0.01)),
        # IDLE_SIT: relaxed
        (4, 3): brows(st, "level") + eyes(st, lidded_eye, lid=-0.3),
        # REFLECTION: looking up, thinking
        (6, 3): brows(st, "left_up") + eyes(st, open_eye, look=(-0.03, -0.03)) + thought_dots(0.8, 0.3, 1),
        (7, 3): brows(st, "right_up") + eyes(st, open_eye, look=(0.03, -0.03)) + thought_dots(0.2, 0.3, -1),
        # SHY: blushing, looking down and away
        (0, 4): brows(st, "sad") + eyes(st, open_eye, look=(-0.03, 0.03)) + blush(),
        (1, 4): brows(st, "sad") + eyes(st, smile_eye) + blush(),
        # DOUBT: one brow up, a question
        (2, 4): brows(st, "left_up") + eyes(st, lidded_eye, lid=-0.2) + question(0.88, 0.2),
        (3, 4): brows(st, "right_up") + eyes(st, lidded_eye, lid=-0.2) + question(0.12, 0.2),
        # LAUGH: > <, bouncing
        (4, 4): brows(st, "raised") + eyes(st, squeeze_eye) + blush(),
        (5, 4): brows(st, "raised", 0.04) + eyes(st, squeeze_eye) + blush(),
        # PROUD: content, sparkling
        (6, 4): brows(st, "raised") + eyes(st, smile_eye) + sparkle(0.86, 0.2, 0.07),
        (7, 4): brows(st, "raised") + eyes(st, smile_eye) + sparkle(0.14, 0.22, 0.07) + sparkle(0.88, 0.14, 0.05),
    }


# ---- the child's mouths ----------------------------------------------------

def smile(r=0.22, w=0.05, y=0.38):
    return [(LIPS, arc(0.5, y, r, w, 25, 155))]


def frown(r=0.22, y=0.72):
    return [(LIPS, arc(0.5, y, r, 0.05, 210, 330))]


def open_mouth(hw, hh, y=0.5, tongue=True, teeth=False):
    out = [(LIPS, box(0.5, y, hw, hh, min(hw, hh)))]
    if teeth:
        out.append((WHITE, box(0.5, y - hh + 0.07, hw - 0.06, 0.05, 0.04)))
    if tongue:
        out.append((TONGUE, box(0.5, y + hh * 0.55, hw * 0.6, hh * 0.38, hh * 0.38)))
    return out


def both(a, b):
    return lambda u, v: max(a(u, v), b(u, v))


def grin(hw=0.3, y=0.42):
    """A D-shaped laugh: flat top, round bottom."""
    body = minus(disc(0.5, y, hw), box(0.5, y - hw, hw + 0.1, hw))
    return [(LIPS, body), (WHITE, box(0.5, y + 0.035, hw * 0.85, 0.04, 0.03)),
            (TONGUE, both(body, disc(0.5, y + hw * 1.05, hw * 0.55)))]


def wavy(y=0.5, a=0.06):
    return [(LIPS, bar(0.22, y, 0.36, y - a, 0.045)), (LIPS, bar(0.36, y - a, 0.5, y, 0.045)),
            (LIPS, bar(0.5, y, 0.64, y - a, 0.045)), (LIPS, bar(0.64, y - a, 0.78, y, 0.045))]


def line(ax, ay, bx, by):
    return [(LIPS, bar(ax, ay, bx, by, 0.045))]


def mouth_cells():
    return {
        (0, 0): smile(),                                         # IDLE
        (2, 0): grin(0.28),                                      # HAPPY
        (4, 0): open_mouth(0.22, 0.2, 0.55),                     # CRY
        (5, 0): open_mouth(0.18, 0.25, 0.55),
        (6, 0): smile(0.26, 0.06, 0.34) + [(HEART, disc(0.82, 0.3, 0.05))],  # LOVE
        (0, 1): open_mouth(0.3, 0.12, 0.55, tongue=False, teeth=True),         # ANGRY
        (2, 1): wavy(),                                          # VERTIGO
        (4, 1): [(LIPS, ring(0.5, 0.55, 0.1, 0.045))],           # STUNNED
        (6, 1): open_mouth(0.17, 0.17),                          # TALK: open
        (7, 1): open_mouth(0.14, 0.07, tongue=False),            #        nearly shut
        (0, 2): open_mouth(0.18, 0.24),                          # SING
        (1, 2): open_mouth(0.14, 0.16),
        (2, 2): frown(),                                         # SAD
        (4, 2): wavy(0.55, 0.05) + open_mouth(0.2, 0.05, 0.35, tongue=False),  # FEAR
        (6, 2): [(LIPS, box(0.56, 0.52, 0.08, 0.1, 0.08))],      # SLEEPY
        (0, 3): line(0.3, 0.56, 0.7, 0.48) + line(0.7, 0.48, 0.76, 0.52),  # ENVY
        (2, 3): smile(0.18, 0.05, 0.4),                          # WALK
        (4, 3): smile(0.14, 0.045, 0.42),                        # IDLE_SIT
        (6, 3): line(0.42, 0.55, 0.72, 0.52),                    # REFLECTION
        (0, 4): smile(0.1, 0.04, 0.44),                          # SHY
        (2, 4): line(0.3, 0.58, 0.62, 0.52) + line(0.62, 0.52, 0.7, 0.44),  # DOUBT
        (4, 4): grin(0.34, 0.36),                                # LAUGH
        (5, 4): grin(0.26, 0.4),
        (6, 4): smile(0.3, 0.06, 0.3) + line(0.18, 0.5, 0.24, 0.56) + line(0.76, 0.56, 0.82, 0.5),  # PROUD
    }


# ---- the bird's beaks ------------------------------------------------------

def beak(gap=0.0, tilt=0.0, width=0.25):
    """The beak seen from the front: the upper half a triangle pointing down,
    the lower one a smaller triangle under it, parted by gap to show the
    inside, the whole turned by tilt (radians)."""
    def turned(*points):
        c, s = math.cos(tilt), math.sin(tilt)
        return polygon(*[(0.5 + (x - 0.5) * c - (y - 0.45) * s, 0.45 + (x - 0.5) * s + (y - 0.45) * c)
                         for x, y in points])
    w, low = width, 0.36 + gap
    out = []
    if gap > 0:
        out.append((LIPS, turned((0.5 - 0.75 * w, 0.32), (0.5 + 0.75 * w, 0.32),
                                 (0.5 + 0.3 * w, low + 0.2 * w), (0.5 - 0.3 * w, low + 0.2 * w))))
    out += [(BEAK_EDGE, turned((0.5 - 0.75 * w, low), (0.5 + 0.75 * w, low), (0.5, low + 0.75 * w))),
            (BEAK, turned((0.5 - w, 0.28), (0.5 + w, 0.28), (0.5, 0.28 + 0.9 * w)))]
    return out


def beak_cells():
    return {
        (0, 0): beak(), (2, 0): beak(0.08), (4, 0): beak(0.2), (5, 0): beak(0.14),
        (6, 0): beak(0.0, 0.0, 0.18) + [(HEART, disc(0.78, 0.62, 0.05))],
        (0, 1): beak(0.04, 0.0, 0.26), (2, 1): beak(0.0, 0.35), (4, 1): beak(0.12, 0.0, 0.16),
        (6, 1): beak(0.14), (7, 1): beak(0.05),
        (0, 2): beak(0.22), (1, 2): beak(0.12),
        (2, 2): beak(0.0, 0.0, 0.17), (4, 2): beak(0.06, 0.15), (6, 2): beak(0.03, -0.1),
        (0, 3): beak(0.0, -0.25), (2, 3): beak(0.0, 0.0, 0.24), (4, 3): beak(0.0, 0.1, 0.2),
        (6, 3): beak(0.0, 0.2), (0, 4): beak(0.0, 0.0, 0.14), (2, 4): beak(0.02, -0.2),
        (4, 4): beak(0.24), (5, 4): beak(0.17), (6, 4): beak(0.0, -0.08, 0.26),
    }


# ---- the atlases -----------------------------------------------------------

def paint(cells):
    """cells: (column, row) -> layers, painted over transparency into one atlas."""
    pixels = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    step = 1.0 / CELL
    for (column, row), layers in sorted(cells.items()):
        for y in range(CELL):
            v = (y + 0.5) / CELL
            for x in range(CELL):
                u = (x + 0.5) / CELL
                out = [0.0, 0.0, 0.0, 0.0]
                for colour, shape in layers:
                    a = max(0.0, min(1.0, 0.5 - shape(u, v) / step))
                    if a <= 0:
                        continue
                    keep = out[3] * (1 - a)
                    alpha = a + keep
                    for i in range(3):
                        out[i] = (colour[i] * a + out[i] * keep) / alpha
                    out[3] = alpha
                if out[3] > 0:
                    pixels[row * CELL + y][column * CELL + x] = (
                        round(out[0]), round(out[1]), round(out[2]), round(out[3] * 255))
    return png(lambda x, y: pixels[y][x], SIZE, SIZE)


def named_cells(table):
    """Every cell the table's key frames show."""
    entries = json.loads((ROOT / "Configs" / table).read_text())
    return {(int(f["position"]["x"]), int(f["position"]["y"]))
            for entry in entries for f in entry["keyFrames"]}


def checked(cells, table):
    missing = named_cells(table) - set(cells)
    assert not missing, f"{table} names cells without a drawing: {sorted(missing)}"
    return cells


def main() -> None:
    out = ROOT / "Textures" / "Faces"
    out.mkdir(parents=True, exist_ok=True)
    atlases = {
        "face_atlas_01": checked(face_cells(KID), "FaceConfig.json"),
        "mouth_atlas_01": checked(mouth_cells(), "MouthConfig.json"),
        "face_atlas_02": checked(face_cells(BIRD), "FaceConfig.json"),
        "mouth_atlas_02": checked(beak_cells(), "MouthConfig.json"),
    }
    for name, cells in atlases.items():
        (out / f"{name}.png").write_bytes(paint(cells))


if __name__ == "__main__":
    main()
