#!/usr/bin/env python3
"""Writes the props' models under assets/Resources/Models/ as glTF 2.0
binaries (.glb, every buffer and picture inside):

  Box.glb   the box: a toy crate with round edges, 0.8 on a side, standing
            on the ground (y 0 to 0.8) as the template's collider does; a
            skinned mesh "box_body" on a skeleton of two bones (root, body)
            so that the actors' shader bends it like any actor, with one clip
            per state of the animator controller "Animators/Prop", each as long
            as the state there: a still idle and a wiggle when it is shown.

The shader is unlit, so the crate's sides are drawn in three tones (top
lightest, front and back, then the sides) to read as a solid. The output is
reproducible. Run from the repository root:
    python3 tools/make_prop_models.py
"""
import math

from make_actor_models import ROOT, Glb, clips, glb, png

SIDE = 0.8         # the crate's edge
ROUND = 0.09       # the radius of its edges
TILE = 64          # pixels of one side's picture
WOOD = (222, 150, 78)
FRAME = (245, 196, 120)
GROOVE = (170, 100, 50)
NAIL = (120, 80, 50)
# The picture's tiles, left to right, and how bright each is drawn.
TILES = {"top": 1.1, "front": 1.0, "side": 0.82, "bottom": 0.65}
BONES = [("root", None, (0.0, 0.0, 0.0)), ("body", "root", (0.0, SIDE / 2, 0.0))]


def crate_pixel(x, y):
    tile = list(TILES)[x // TILE]
    shade = TILES[tile]
    u, v = x % TILE, y % TILE
    border = min(u, v, TILE - 1 - u, TILE - 1 - v)
    if border < 9:
        colour = FRAME
        for cx, cy in ((4.5, 4.5), (TILE - 5.5, 4.5), (4.5, TILE - 5.5), (TILE - 5.5, TILE - 5.5)):
            if math.hypot(u - cx, v - cy) < 2.2:
                colour = NAIL
    elif tile != "top" and (v - 9) % 16 in (15, 0):
        colour = GROOVE  # between the planks
    elif tile == "top" and abs(u - v) < 4:
        colour = FRAME   # the lid's brace
    else:
        colour = WOOD
    return (*(min(255, round(c * shade)) for c in colour), 255)


def crate_picture():
    return png(TILE * len(TILES), TILE, crate_pixel)


# Grid steps across a side, in halves of the edge: dense near the edges, where it rounds.
STEPS = [-1.0, -0.97, -0.88, -0.78, 0.0, 0.78, 0.88, 0.97, 1.0]

# Each side: its tile, the outward axis and sign, and the two axes across it.
SIDES = [("top", 1, 1, 0, 2), ("bottom", 1, -1, 0, 2), ("front", 2, 1, 0, 1),
         ("front", 2, -1, 0, 1), ("side", 0, 1, 2, 1), ("side", 0, -1, 2, 1)]


def rounded(q, half, radius):
    """The point of a cube's surface q on the cube rounded at its edges."""
    inner = [max(-(half - radius), min(half - radius, c)) for c in q]
    d = [a - b for a, b in zip(q, inner)]
    length = math.sqrt(sum(c * c for c in d)) or 1.0
    return [b + radius * c / length for b, c in zip(inner, d)]


def outward(tri, vertices):
    """The triangle wound counter-clockwise seen from outside (glTF's front
    faces; the back ones are not drawn)."""
    a, b, c = (vertices[i][0] for i in tri)
    e, f = [q - p for p, q in zip(a, b)], [q - p for p, q in zip(a, c)]
    normal = (e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2], e[0] * f[1] - e[1] * f[0])
    middle = [(p + q + r) / 3 for p, q, r in zip(a, b, c)]
    out = (middle[0], middle[1] - SIDE / 2, middle[2])
    return list(tri) if sum(n * o for n, o in zip(normal, out)) >= 0 else [tri[0], tri[2], tri[1]]


def crate_mesh():
    half = SIDE / 2
    vertices, indices = [], []
    tiles = list(TILES)
    for tile, axis, sign, a, b in SIDES:
        first = len(vertices)
        column = tiles.index(tile)
        for t in STEPS:
            for s in STEPS:
                q = [0.0, 0.0, 0.0]
                q[axis], q[a], q[b] = sign * half, s * half, t * half
                p = rounded(q, half, ROUND)
                p[1] += half  # standing on the ground
                uv = ((column + (s + 1) / 2 * 0.96 + 0.02) / len(tiles), (t + 1) / 2 * 0.96 + 0.02)
                vertices.append((tuple(round(c, 5) for c in p), uv))
        n = len(STEPS)
        for j in range(n - 1):
            for i in range(n - 1):
                v0 = first + j * n + i
                for tri in ((v0, v0 + n, v0 + 1), (v0 + 1, v0 + n, v0 + n + 1)):
                    indices += outward(tri, vertices)
    return vertices, indices


def box_poses(name):
    if name == "show":
        return {"body": [(0, 0, 0), (0.2, 0, 8), (0.4, 0, -8), (0.6, 0, 5), (0.8, 0, -3), (1, 0, 0)]}
    return {"body": [(0, 0, 0), (1, 0, 0)]}


def box_glb():
    vertices, indices = crate_mesh()
    g = Glb()
    position = g.accessor("f", 5126, "VEC3", [v[0] for v in vertices], 34962, True)
    uv = g.accessor("f", 5126, "VEC2", [v[1] for v in vertices], 34962)
    joints = g.accessor("B", 5121, "VEC4", [(1, 0, 0, 0) for _ in vertices], 34962)
    weights = g.accessor("f", 5126, "VEC4", [(1.0, 0.0, 0.0, 0.0) for _ in vertices], 34962)
    index = g.accessor("H", 5123, "SCALAR", indices, 34963)
    inverse_binds = g.accessor("f", 5126, "MAT4", [
        (1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -p[0], -p[1], -p[2], 1) for _, _, p in BONES])
    image_view = g.view(crate_picture())
    nodes = [{"name": "root", "translation": [0.0, 0.0, 0.0], "children": [1]},
             {"name": "body", "translation": list(BONES[1][2])},
             {"name": "box_body", "mesh": 0, "skin": 0, "children": [0]}]
    animations = []
    for name, length, channels in clips("prop", box_poses):
        samplers, targets = [], []
        for (bone, path), (times, values) in sorted(channels.items()):
            samplers.append({"input": g.accessor("f", 5126, "SCALAR", times, bounds=True),
                             "output": g.accessor("f", 5126, "VEC4", values),
                             "interpolation": "LINEAR"})
            targets.append({"sampler": len(samplers) - 1,
                            "target": {"node": [b[0] for b in BONES].index(bone), "path": path}})
        assert abs(max(max(t) for t, _ in channels.values()) - length) < 1e-6, name
        animations.append({"name": name, "samplers": samplers, "channels": targets})
    gltf = {
        "asset": {"version": "2.0", "generator": "tools/make_prop_models.py"},
        "scene": 0, "scenes": [{"nodes": [2]}],
        "nodes": nodes,
        "meshes": [{"name": "box_body", "primitives": [{
            "attributes": {"POSITION": position, "TEXCOORD_0": uv, "JOINTS_0": joints,
                           "WEIGHTS_0": weights},
            "indices": index, "material": 0}]}],
        "skins": [{"joints": [0, 1], "inverseBindMatrices": inverse_binds, "skeleton": 0}],
        "materials": [{"name": "box_body", "pbrMetallicRoughness": {
            "baseColorTexture": {"index": 0}, "metallicFactor": 0.0}}],
        "textures": [{"source": 0, "sampler": 0}],
        "samplers": [{"magFilter": 9729, "minFilter": 9729}],
        "images": [{"name": "crate", "bufferView": image_view, "mimeType": "image/png"}],
        "animations": animations,
        "accessors": g.accessors, "bufferViews": g.views,
        "buffers": [{"byteLength": len(g.data)}],
    }
    return glb(gltf, bytes(g.data))


def main():
    ROOT.mkdir(parents=True, exist_ok=True)
    (ROOT / "Box.glb").write_bytes(box_glb())


if __name__ == "__main__":
    main()
