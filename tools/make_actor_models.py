#!/usr/bin/env python3
"""Writes the actors' models under assets/Resources/Models/ as glTF 2.0
binaries (.glb, every buffer and picture inside):

  DressUp/<type>/<item>.glb
            each dress-up part the item table lists (hair, shirt, pant,
            shoes and the jewels): a skinned mesh named as the item on the
            child's skeleton (the same bone names at the same places), no clips;
            and DressUp/Earth.glb, the globe of the dress-up room.
  Kid.glb   the child: a skinned mesh "kid_body" on a humanoid skeleton
            (root, hips, spine, head, arm_L, arm_R, leg_L, leg_R) that hangs
            under the mesh's object, coloured
            from a small palette picture, with one clip per state of the
            animator controller "Animators/Kid", each exactly as long as the
            state there (the behaviours' timings rest on those lengths).

Round, low-poly parts (squashed spheres), each moved by one bone. The output
is reproducible. Run from the repository root:
    python3 tools/make_actor_models.py
"""
import json
import math
import pathlib
import struct
import zlib

from make_actor_assets import body_controller

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Resources" / "Models"

# Palette cells (4 x 4 picture, cell i at column i % 4, row i // 4).
PALETTE = [
    (255, 214, 170),  # 0 skin
    (250, 120, 90),   # 1 shirt
    (70, 110, 200),   # 2 trousers
    (90, 60, 40),     # 3 shoes
    (120, 70, 40),    # 4 hair
    (255, 255, 255),  # 5 white
    (40, 40, 40),     # 6 dark
    (255, 200, 60),   # 7 yellow
    (250, 140, 40),   # 8 orange
    (255, 230, 120),  # 9 pale yellow
    (90, 190, 110),   # 10 green
    (200, 170, 110),  # 11 khaki
    (250, 200, 40),   # 12 gold
    (250, 170, 200),  # 13 pink
    (250, 220, 120),  # 14 blonde
    (220, 60, 60),    # 15 red
]

# Bones: name, parent, place at rest in the model.
BONES = [
    ("root", None, (0.0, 0.0, 0.0)),
    ("hips", "root", (0.0, 0.5, 0.0)),
    ("spine", "hips", (0.0, 0.6, 0.0)),
    ("head", "spine", (0.0, 0.85, 0.0)),
    ("arm_L", "spine", (0.2, 0.8, 0.0)),
    ("arm_R", "spine", (-0.2, 0.8, 0.0)),
    ("leg_L", "hips", (0.1, 0.5, 0.0)),
    ("leg_R", "hips", (-0.1, 0.5, 0.0)),
]

# Parts: bone, centre, radii, palette cell.
PARTS = [
    ("hips", (0.0, 0.5, 0.0), (0.17, 0.1, 0.13), 2),
    ("spine", (0.0, 0.68, 0.0), (0.2, 0.2, 0.15), 1),
    ("head", (0.0, 1.02, 0.0), (0.22, 0.21, 0.2), 0),
    ("head", (0.0, 1.1, -0.03), (0.23, 0.16, 0.21), 4),   # hair
    ("arm_L", (0.25, 0.64, 0.0), (0.06, 0.18, 0.06), 1),
    ("arm_L", (0.26, 0.45, 0.0), (0.06, 0.06, 0.06), 0),  # hand
    ("arm_R", (-0.25, 0.64, 0.0), (0.06, 0.18, 0.06), 1),
    ("arm_R", (-0.26, 0.45, 0.0), (0.06, 0.06, 0.06), 0),
    ("leg_L", (0.1, 0.27, 0.0), (0.075, 0.23, 0.075), 2),
    ("leg_L", (0.1, 0.04, 0.04), (0.08, 0.045, 0.12), 3),  # shoe
    ("leg_R", (-0.1, 0.27, 0.0), (0.075, 0.23, 0.075), 2),
    ("leg_R", (-0.1, 0.04, 0.04), (0.08, 0.045, 0.12), 3),
]


def cell_uv(cell):
    return ((cell % 4 + 0.5) / 4, (cell // 4 + 0.5) / 4)


def ellipsoid(centre, radii, bone, cell, vertices, indices, segments=10, rings=7, tilt=0.0,
              stripe=None):
    """A squashed sphere, turned by tilt degrees about Z; with stripe, every
    other ring band takes that palette cell."""
    first = len(vertices)
    turn = math.radians(tilt)
    for r in range(rings + 1):
        phi = math.pi * r / rings
        uv = cell_uv(stripe if stripe is not None and 0 < r < rings and r % 2 else cell)
        for s in range(segments):
            theta = 2 * math.pi * s / segments
            x = math.sin(phi) * math.sin(theta) * radii[0]
            y = math.cos(phi) * radii[1]
            z = math.sin(phi) * math.cos(theta) * radii[2]
            x, y = x * math.cos(turn) - y * math.sin(turn), x * math.sin(turn) + y * math.cos(turn)
            p = tuple(round(c + d, 5) for c, d in zip(centre, (x, y, z)))
            vertices.append((p, uv, bone))
    for r in range(rings):
        for s in range(segments):
            a = first + r * segments + s
            b = first + r * segments + (s + 1) % segments
            c, d = a + segments, b + segments
            indices += [a, c, b, b, c, d]


def torus(centre, radius, thickness, bone, cell, vertices, indices, segments=14, sides=6):
    """A ring in the XY plane (facing +Z), as a frame of glasses is."""
    first = len(vertices)
    uv = cell_uv(cell)
    for s in range(segments):
        a = 2 * math.pi * s / segments
        for t in range(sides):
            b = 2 * math.pi * t / sides
            d = radius + thickness * math.cos(b)
            p = (centre[0] + d * math.cos(a), centre[1] + d * math.sin(a),
                 centre[2] + thickness * math.sin(b))
            vertices.append((tuple(round(c, 5) for c in p), uv, bone))
    for s in range(segments):
        for t in range(sides):
            a = first + s * sides + t
            b = first + s * sides + (t + 1) % sides
            c = first + (s + 1) % segments * sides + t
            d = first + (s + 1) % segments * sides + (t + 1) % sides
            indices += [a, b, c, b, d, c]


def quat(axis, degrees):
    half = math.radians(degrees) / 2
    x, y, z = axis
    return (x * math.sin(half), y * math.sin(half), z * math.sin(half), math.cos(half))


X, Z = (1, 0, 0), (0, 0, 1)


def pose_clip(length, poses, loop=True):
    """poses: {bone: [(time share, degrees about X, degrees about Z)]} -> channels."""
    channels = {}
    for bone, keys in poses.items():
        times, values = [], []
        for share, ax, az in keys:
            times.append(round(share * length, 5))
            qx, qz = quat(X, ax), quat(Z, az)
            # qz * qx
            x1, y1, z1, w1 = qz
            x2, y2, z2, w2 = qx
            values.append((w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2,
                           w1 * y2 - x1 * z2 + y1 * w2 + z1 * x2,
                           w1 * z2 + x1 * y2 - y1 * x2 + z1 * w2,
                           w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2))
        channels[(bone, "rotation")] = (times, values)
    return channels


def hold(ax, az, wobble=0.0):
    return [(0.0, 0, 0), (0.2, ax, az), (0.5, ax + wobble, az), (0.8, ax, az), (1.0, 0, 0)]


# Emotions: (arm_L about Z, arm_R about Z, arms about X, head about X, spine about X)
EMOTION_POSES = {
    "happy": (150, -150, 0, -10, -5), "cry": (40, -40, -110, 20, 10),
    "love": (30, -30, -80, -5, 0), "angry": (25, -25, 20, 10, 10),
    "vertigo": (90, -90, 0, 0, 0), "stunned": (60, -60, -30, -15, -8),
    "talk": (10, -30, -30, 0, 0), "sing": (120, -120, -20, -15, -5),
    "sad": (5, -5, 10, 30, 15), "fear": (30, -30, -120, 15, 12),
    "sleepy": (5, -5, 0, 35, 10), "envy": (15, -15, -40, 10, 0),
    "reflection": (20, -10, -120, 10, 0), "shy": (10, -10, -60, 25, 5),
    "doubt": (0, -30, -130, 10, 0), "laugh": (60, -60, -20, -25, -10),
    "proud": (40, -40, 20, -20, -10),
}


def clip_poses(name):
    if name == "idle":
        return {"spine": [(0, 0, 0), (0.5, 3, 0), (1, 0, 0)],
                "arm_L": [(0, 0, 4), (0.5, 0, 8), (1, 0, 4)],
                "arm_R": [(0, 0, -4), (0.5, 0, -8), (1, 0, -4)]}
    if name == "walk":
        swing = [(0, 30), (0.25, 0), (0.5, -30), (0.75, 0), (1, 30)]
        return {"leg_L": [(t, a, 0) for t, a in swing], "leg_R": [(t, -a, 0) for t, a in swing],
                "arm_L": [(t, -a * 0.8, 5) for t, a in swing],
                "arm_R": [(t, a * 0.8, -5) for t, a in swing]}
    if name == "pick":
        return {"spine": hold(40, 0), "arm_L": hold(-70, 5), "arm_R": hold(-70, -5),
                "head": hold(10, 0)}
    if name == "throw":
        return {"arm_R": [(0, 0, 0), (0.4, 140, 0), (0.6, -80, 0), (1, 0, 0)],
                "spine": [(0, 0, 0), (0.4, -10, 0), (0.6, 20, 0), (1, 0, 0)]}
    if name == "failure":
        return {"spine": hold(25, 0), "head": hold(30, 0), "arm_L": hold(10, 5),
                "arm_R": hold(10, -5)}
    if name == "show":
        return {"arm_L": hold(0, 160), "arm_R": hold(0, -160)}
    if name == "idle_sit":
        return {"leg_L": [(0, -90, 0), (1, -90, 0)], "leg_R": [(0, -90, 0), (1, -90, 0)],
                "arm_L": [(0, -20, 5), (1, -20, 5)], "arm_R": [(0, -20, -5), (1, -20, -5)]}
    if name == "rise":
        return {"arm_L": [(0, 0, 170), (1, 0, 170)], "arm_R": [(0, 0, -170), (1, 0, -170)]}
    al, ar, ax, hx, sx = EMOTION_POSES[name]
    return {"arm_L": hold(ax, al, 10), "arm_R": hold(ax, ar, 10), "head": hold(hx, 0, 5),
            "spine": hold(sx, 0)}


BIRD_BONES = [
    ("root", None, (0.0, 0.0, 0.0)),
    ("body", "root", (0.0, 0.3, 0.0)),
    ("head", "body", (0.0, 0.45, 0.05)),
    ("wing_L", "body", (0.22, 0.36, 0.0)),
    ("wing_R", "body", (-0.22, 0.36, 0.0)),
    ("tail", "body", (0.0, 0.27, -0.2)),
    ("leg_L", "body", (0.08, 0.12, 0.0)),
    ("leg_R", "body", (-0.08, 0.12, 0.0)),
]

BIRD_PARTS = [
    ("body", (0.0, 0.3, 0.0), (0.25, 0.2, 0.23), 7),
    ("head", (0.0, 0.48, 0.06), (0.17, 0.16, 0.16), 7),
    ("wing_L", (0.27, 0.3, 0.0), (0.045, 0.12, 0.15), 9),
    ("wing_R", (-0.27, 0.3, 0.0), (0.045, 0.12, 0.15), 9),
    ("tail", (0.0, 0.3, -0.25), (0.1, 0.04, 0.09), 9),
    ("leg_L", (0.08, 0.06, 0.03), (0.035, 0.06, 0.05), 8),
    ("leg_R", (-0.08, 0.06, 0.03), (0.035, 0.06, 0.05), 8),
]


# The dress-up parts: item name -> (type, parts on the child's bones). Each is
# a little larger than what it covers on the body, so it shows over it.
def pair(bone_l, bone_r, centre, radii, cell, **options):
    x, y, z = centre
    return [(bone_l, (x, y, z), radii, cell, options),
            (bone_r, (-x, y, z), radii, cell, {**options, "tilt": -options.get("tilt", 0.0)})]


HAIR_CAP = ((0.0, 1.11, -0.035), (0.248, 0.172, 0.228))
CROWN_POINTS = [("head", (round(0.1 * math.sin(a), 5), 1.31, round(0.095 * math.cos(a), 5)),
                 (0.026, 0.05, 0.026), 12)
                for a in (2 * math.pi * i / 5 for i in range(5))]

DRESS_PARTS = {
    "Hair_Short": ("hair", [("head", *HAIR_CAP, 6),
                            ("head", (0.0, 1.17, 0.12), (0.16, 0.06, 0.08), 6)]),
    "Hair_Long": ("hair", [("head", *HAIR_CAP, 14),
                           ("head", (0.0, 0.97, -0.12), (0.23, 0.21, 0.12), 14)]),
    "Hair_Bun": ("hair", [("head", *HAIR_CAP, 15),
                          ("head", (0.0, 1.3, -0.06), (0.1, 0.09, 0.1), 15)]),
    "Shirt_Tee": ("shirt", [("spine", (0.0, 0.68, 0.0), (0.215, 0.215, 0.165), 10)]
                  + pair("arm_L", "arm_R", (0.25, 0.74, 0.0), (0.075, 0.085, 0.075), 10)),
    "Shirt_Stripes": ("shirt", [("spine", (0.0, 0.68, 0.0), (0.215, 0.215, 0.165), 1,
                                 {"rings": 9, "stripe": 5})]
                      + pair("arm_L", "arm_R", (0.25, 0.66, 0.0), (0.072, 0.165, 0.072), 1,
                             rings=9, stripe=5)),
    "Pant_Jeans": ("pant", [("hips", (0.0, 0.5, 0.0), (0.185, 0.115, 0.145), 6)]
                   + pair("leg_L", "leg_R", (0.1, 0.29, 0.0), (0.088, 0.215, 0.088), 6)),
    "Pant_Shorts": ("pant", [("hips", (0.0, 0.5, 0.0), (0.185, 0.115, 0.145), 11)]
                    + pair("leg_L", "leg_R", (0.1, 0.38, 0.0), (0.09, 0.11, 0.09), 11)),
    "Shoes_Sneakers": ("shoes", pair("leg_L", "leg_R", (0.1, 0.045, 0.045),
                                     (0.09, 0.055, 0.13), 15, stripe=5)),
    "Shoes_Boots": ("shoes", pair("leg_L", "leg_R", (0.1, 0.06, 0.04), (0.092, 0.075, 0.13), 3)
                    + pair("leg_L", "leg_R", (0.1, 0.15, 0.0), (0.086, 0.1, 0.086), 3)),
    "Head_Crown": ("headJewelry", [("head", (0.0, 1.26, -0.02), (0.13, 0.04, 0.12), 12)]
                   + CROWN_POINTS),
    "Face_Glasses": ("faceJewelry", [("torus", "head", (0.075, 1.07, 0.235), 0.055, 0.012, 6),
                                     ("torus", "head", (-0.075, 1.07, 0.235), 0.055, 0.012, 6),
                                     ("head", (0.0, 1.075, 0.24), (0.03, 0.01, 0.01), 6)]),
    "Back_Wings": ("backJewelry", pair("spine", "spine", (0.17, 0.8, -0.19), (0.17, 0.1, 0.02),
                                       13, tilt=25.0)),
}


EARTH_BONES = [("root", None, (0.0, 0.0, 0.0))]
EARTH_PARTS = [("root", (0.0, -0.55, 0.0), (0.95, 0.58, 0.95), 10, {"segments": 24, "rings": 12})] + [
    ("root", (round(0.55 * math.sin(a), 5), -0.02, round(0.55 * math.cos(a), 5)),
     (0.05, 0.035, 0.05), 15) for a in (2 * math.pi * i / 7 + 0.4 for i in range(7))]


def flaps(count, up, down=-10):
    keys = []
    for i in range(count):
        keys += [(i / count, 0, down), ((i + 0.5) / count, 0, up)]
    return keys + [(1.0, 0, down)]


def bird_poses(name):
    if name == "idle":
        wing = flaps(1, 25)
        return {"wing_L": wing, "wing_R": [(t, x, -z) for t, x, z in wing],
                "head": [(0, 0, 0), (0.5, 0, 8), (1, 0, 0)]}
    if name in ("walk", "show"):
        wing = flaps(4, 70)
        return {"wing_L": wing, "wing_R": [(t, x, -z) for t, x, z in wing],
                "tail": [(0, -10, 0), (0.5, 10, 0), (1, -10, 0)]}
    if name in ("pick", "throw", "failure"):
        dip = {"pick": 35, "throw": -25, "failure": 30}[name]
        return {"head": hold(dip, 0), "wing_L": hold(0, 40), "wing_R": hold(0, -40),
                "tail": hold(-dip / 2, 0)}
    al, ar, ax, hx, _ = EMOTION_POSES[name]
    return {"wing_L": hold(0, al / 2, 0), "wing_R": hold(0, ar / 2, 0), "head": hold(hx, 0, 5),
            "tail": hold(-hx / 2, 0)}


def clips(kind, poses):
    """One per state of the controller, as long as the state."""
    out = []
    seen = set()
    for layer in body_controller("", kind)["layers"]:
        for state in layer["states"]:
            name = state.get("clip", state["name"])
            if name in seen:
                continue
            seen.add(name)
            out.append((name, state["length"], pose_clip(state["length"], poses(name))))
    return out


def png(width, height, pixel):
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y))
                    for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def palette_png():
    size = 16  # 4 x 4 cells of 4 pixels

    def pixel(x, y):
        i = (y // 4) * 4 + x // 4
        return (*(PALETTE[i] if i < len(PALETTE) else (255, 255, 255)), 255)
    return png(size, size, pixel)


class Glb:
    def __init__(self):
        self.data = bytearray()
        self.views, self.accessors = [], []

    def view(self, raw, target=None):
        while len(self.data) % 4:
            self.data.append(0)
        view = {"buffer": 0, "byteOffset": len(self.data), "byteLength": len(raw)}
        if target:
            view["target"] = target
        self.data += raw
        self.views.append(view)
        return len(self.views) - 1

    def accessor(self, fmt, component, kind, values, target=None, bounds=False):
        flat = [c for v in values for c in (v if isinstance(v, (tuple, list)) else (v,))]
        raw = struct.pack("<%d%s" % (len(flat), fmt), *flat)
        accessor = {"bufferView": self.view(raw, target), "componentType": component,
                    "count": len(values), "type": kind}
        if bounds:
            n = len(flat) // len(values)
            accessor["min"] = [min(flat[i::n]) for i in range(n)]
            accessor["max"] = [max(flat[i::n]) for i in range(n)]
        self.accessors.append(accessor)
        return len(self.accessors) - 1


def model_glb(mesh_name, bones, parts, clip_list):
    bone_index = {name: i for i, (name, _, _) in enumerate(bones)}
    vertices, indices = [], []
    for part in parts:
        if part[0] == "torus":
            _, bone, centre, radius, thickness, cell = part
            torus(centre, radius, thickness, bone_index[bone], cell, vertices, indices)
            continue
        bone, centre, radii, cell = part[:4]
        ellipsoid(centre, radii, bone_index[bone], cell, vertices, indices,
                  **(part[4] if len(part) > 4 else {}))
    g = Glb()
    position = g.accessor("f", 5126, "VEC3", [v[0] for v in vertices], 34962, True)
    uv = g.accessor("f", 5126, "VEC2", [v[1] for v in vertices], 34962)
    joints = g.accessor("B", 5121, "VEC4", [(v[2], 0, 0, 0) for v in vertices], 34962)
    weights = g.accessor("f", 5126, "VEC4", [(1.0, 0.0, 0.0, 0.0) for _ in vertices], 34962)
    index = g.accessor("H", 5123, "SCALAR", indices, 34963)
    inverse_binds = g.accessor("f", 5126, "MAT4", [
        (1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -p[0], -p[1], -p[2], 1) for _, _, p in bones])
    image_view = g.view(palette_png())

    nodes = []
    for name, parent, place in bones:
        offset = place
        if parent is not None:
            above = bones[bone_index[parent]][2]
            offset = tuple(round(a - b, 5) for a, b in zip(place, above))
        nodes.append({"name": name, "translation": list(offset)})
    for i, (_, parent, _) in enumerate(bones):
        if parent is not None:
            nodes[bone_index[parent]].setdefault("children", []).append(i)
    # The mesh's object holds the skeleton: turning it turns the whole actor.
    mesh_node = len(nodes)
    nodes.append({"name": mesh_name, "mesh": 0, "skin": 0, "children": [bone_index["root"]]})

    animations = []
    for name, length, channels in clip_list:
        samplers, targets = [], []
        for (bone, path), (times, values) in sorted(channels.items()):
            inp = g.accessor("f", 5126, "SCALAR", times, bounds=True)
            out = g.accessor("f", 5126, "VEC4", values)
            samplers.append({"input": inp, "output": out, "interpolation": "LINEAR"})
            targets.append({"sampler": len(samplers) - 1,
                            "target": {"node": bone_index[bone], "path": path}})
        animations.append({"name": name, "samplers": samplers, "channels": targets})
        assert abs(max(max(t) for t, _ in channels.values()) - length) < 1e-6, name

    gltf = {
        "asset": {"version": "2.0", "generator": "tools/make_actor_models.py"},
        "scene": 0, "scenes": [{"nodes": [mesh_node]}],
        "nodes": nodes,
        "meshes": [{"name": mesh_name, "primitives": [{
            "attributes": {"POSITION": position, "TEXCOORD_0": uv, "JOINTS_0": joints,
                           "WEIGHTS_0": weights},
            "indices": index, "material": 0}]}],
        "skins": [{"joints": list(range(len(bones))), "inverseBindMatrices": inverse_binds,
                   "skeleton": bone_index["root"]}],
        "materials": [{"name": mesh_name, "pbrMetallicRoughness": {
            "baseColorTexture": {"index": 0}, "metallicFactor": 0.0}}],
        "textures": [{"source": 0, "sampler": 0}],
        "samplers": [{"magFilter": 9728, "minFilter": 9728}],
        "images": [{"name": "palette", "bufferView": image_view, "mimeType": "image/png"}],
        "accessors": g.accessors, "bufferViews": g.views,
        "buffers": [{"byteLength": len(g.data)}],
    }
    if animations:
        gltf["animations"] = animations
    return glb(gltf, bytes(g.data))


def glb(gltf, binary):
    text = json.dumps(gltf, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    binary += b"\0" * (-len(binary) % 4)
    body = (struct.pack("<I4s", len(text), b"JSON") + text
            + struct.pack("<I4s", len(binary), b"BIN\0") + binary)
    return struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body


def main():
    ROOT.mkdir(parents=True, exist_ok=True)
    (ROOT / "Kid.glb").write_bytes(
        model_glb("kid_body", BONES, PARTS, clips("humanoid", clip_poses)))
    (ROOT / "Bird.glb").write_bytes(
        model_glb("bird_body", BIRD_BONES, BIRD_PARTS, clips("sprite", bird_poses)))
    for name, (kind, parts) in DRESS_PARTS.items():
        folder = ROOT / "DressUp" / kind
        folder.mkdir(parents=True, exist_ok=True)
        (folder / (name + ".glb")).write_bytes(model_glb(name, BONES, parts, []))
    # The little globe the dress-up room's model stands on, its top at the feet.
    (ROOT / "DressUp" / "Earth.glb").write_bytes(model_glb("Earth", EARTH_BONES, EARTH_PARTS, []))


if __name__ == "__main__":
    main()
