#!/usr/bin/env python3
"""Writes the packages that seed the data folder on first start.

- assets/StreamingAssets/TemplateProjects/DefaultProjects.zip: "project_list.json"
  and the folder "Projects/" with two sample projects, each its project file
  (id + ".qup"), one scene preview under "ProjectsIcon/" and no voice clips. The
  list's times are in the slashed form older lists hold ("2024/3/18 9:05:41"),
  which the reader takes as well as ISO 8601.
- assets/StreamingAssets/TemplateProjects/e12077b2-3431-4f6a-9138-468b512b5166.zip:
  the empty template that new projects start from: the folder named by its id
  with its project file (one scene, no actors, the two built-in characters)
  and an empty "ProjectsIcon/".
- assets/StreamingAssets/UserData/UserData.zip: "UserData.json", the learner's
  first record: no id, nickname or gender, no course progress yet.

Ids are fixed GUIDs, so the output is byte-for-byte reproducible. Run from the
repository root: python3 tools/make_seed_packages.py
"""
import json
import pathlib
import struct
import sys
import zlib

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from zip_writer import zip_bytes  # noqa: E402

COMPACT = {"separators": (",", ":"), "ensure_ascii": False}


def png(width, height, rgba):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    rows = b"".join(b"\0" + bytes(rgba) * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def program(event_id, block_id, block_type, params):
    """The XML of one "onEnterScene" program with one block."""
    pairs = "".join(f"<SerializeableKeyValueOfStringString><key>{k}</key><value>{v}</value>"
                    "</SerializeableKeyValueOfStringString>" for k, v in params.items())
    return ("<ArrayOfKEvent><KEvent>"
            f"<id>{event_id}</id><type>onEnterScene</type><blocksData>"
            f"<BlockData><id>{event_id}-e</id><kind>EVENT</kind><type>onEnterScene</type>"
            "<disabled>false</disabled><customSerialized /></BlockData>"
            f"<BlockData><id>{block_id}</id><kind>COMMON</kind><type>{block_type}</type>"
            f"<disabled>false</disabled><customSerialized>{pairs}</customSerialized></BlockData>"
            "</blocksData><scrollPosition>0</scrollPosition></KEvent></ArrayOfKEvent>")


def actor(name, res, dress, position, blocks):
    return {"name": name, "type": "", "resName": res, "dressName": dress,
            "position": position, "rotation": vec(0.0, 180.0, 0.0), "scale": vec(1.0, 1.0, 1.0),
            "blockEvents": blocks, "parent": "", "parentPoint": "",
            "originScale": vec(1.0, 1.0, 1.0), "grabbingScale": vec(0.0, 0.0, 0.0),
            "isBeingPlace": False, "faceType": "IDLE", "mouthType": "IDLE"}


def character(name, face, mouth, hair, shirt, pant, shoes):
    return {"id": 0, "name": name, "face": face, "mouth": mouth, "hair": hair, "body": "",
            "shirt": shirt, "pant": pant, "shoes": shoes, "headJewelry": "", "faceJewelry": "",
            "backJewelry": "", "isNewCreate": False}


BUILT_IN = [character("default0", "FACE_01", "MOUTH_01", "HAIR_01", "SHIRT_01", "PANT_01",
                      "SHOES_01"),
            character("default1", "FACE_02", "MOUTH_02", "HAIR_02", "SHIRT_02", "PANT_02",
                      "SHOES_01")]

PROJECTS = [
    {"id": "3f1c2a4e-8b7d-4c21-9e5a-1d2b3c4d5e6f", "name": "公园散步",
     "scene": "5a6b7c8d-1e2f-4a3b-8c4d-5e6f7a8b9c0d", "sky": "Day", "ground": "Grass",
     "created": "2024/3/18 9:05:41", "edited": "2024/3/18 9:12:07", "colour": (90, 170, 90, 255),
     "actors": [("8c9d0e1f-2a3b-4c5d-9e6f-7a8b9c0d1e2f", "KBody", "default0", vec(0.0, 0.0, 2.0),
                 ("goTo", {"TARGET": "(1.5, 0.0, 3.0)"}))]},
    {"id": "7e8f9a0b-1c2d-4e3f-8a4b-5c6d7e8f9a0b", "name": "海边唱歌",
     "scene": "2b3c4d5e-6f7a-4b8c-9d0e-1f2a3b4c5d6e", "sky": "Sunset", "ground": "Sand",
     "created": "2024/5/2 16:40:00", "edited": "2024/5/20 8:01:33", "colour": (230, 200, 120, 255),
     "actors": [("4d5e6f7a-8b9c-4d0e-af1b-2c3d4e5f6a7b", "KBody", "default1", vec(-1.0, 0.0, 2.5),
                 ("emoji", {"EMOJI": "HAPPY"}))]},
]


def project_files(p):
    actors = []
    for index, (actor_id, res, dress, position, (block, params)) in enumerate(p["actors"]):
        blocks = program(f"{p['id'][:8]}-{index:04d}-4000-8000-000000000001",
                         f"{p['id'][:8]}-{index:04d}-4000-8000-000000000002", block, params)
        actors.append(actor(actor_id, res, dress, position, blocks))
    record = {"id": p["id"], "defaultSceneID": p["scene"], "version": "v0",
              "scenesInfo": [{"name": p["scene"], "defaultActorID": actors[0]["name"],
                              "actors": actors, "skyboxName": p["sky"],
                              "terianName": p["ground"]}],
              "materialLib": {"actors": BUILT_IN, "terians": [], "skyboxes": []},
              "assetInfo": {"audios": []}}
    folder = f"Projects/{p['id']}/"
    return [(folder, b""),
            (folder + f"{p['id']}.qup", json.dumps(record, **COMPACT).encode()),
            (folder + "ProjectsIcon/", b""),
            (folder + f"ProjectsIcon/{p['scene']}.png", png(16, 12, p["colour"]))]


EMPTY_TEMPLATE = "e12077b2-3431-4f6a-9138-468b512b5166"
EMPTY_TEMPLATE_SCENE = "c0ffee00-1a2b-4c3d-8e4f-5a6b7c8d9e0f"


def empty_template():
    record = {"id": EMPTY_TEMPLATE, "defaultSceneID": EMPTY_TEMPLATE_SCENE, "version": "v0",
              "scenesInfo": [{"name": EMPTY_TEMPLATE_SCENE, "defaultActorID": "", "actors": [],
                              "skyboxName": "Day", "terianName": "Grass"}],
              "materialLib": {"actors": BUILT_IN, "terians": [], "skyboxes": []},
              "assetInfo": {"audios": []}}
    folder = f"{EMPTY_TEMPLATE}/"
    return zip_bytes([(folder, b""),
                      (folder + f"{EMPTY_TEMPLATE}.qup", json.dumps(record, **COMPACT).encode()),
                      (folder + "ProjectsIcon/", b"")])


def main() -> None:
    listing = {"target": [{"id": p["id"], "name": p["name"], "version": "v0",
                           "icon": f"{p['id']}/ProjectsIcon/{p['scene']}.png",
                           "createTime": p["created"], "lastEditedTime": p["edited"]}
                          for p in PROJECTS]}
    entries = [("project_list.json", json.dumps(listing, **COMPACT).encode()), ("Projects/", b"")]
    for p in PROJECTS:
        entries += project_files(p)
    out = pathlib.Path("assets/StreamingAssets/TemplateProjects")
    out.mkdir(parents=True, exist_ok=True)
    (out / "DefaultProjects.zip").write_bytes(zip_bytes(entries))
    (out / f"{EMPTY_TEMPLATE}.zip").write_bytes(empty_template())

    user = {"userID": None, "nickName": None, "gender": None,
            "interactiveLesson": [], "newbieLesson": []}
    out = pathlib.Path("assets/StreamingAssets/UserData")
    out.mkdir(parents=True, exist_ok=True)
    (out / "UserData.zip").write_bytes(
        zip_bytes([("UserData.json", json.dumps(user, **COMPACT).encode())]))


if __name__ == "__main__":
    main()
