#!/usr/bin/env python3
"""Writes the beginner course and the pictures its guides show.

- assets/Resources/Sprites/Guide/: the spots (a ring, a rounded square ring),
  the pointing finger and the outline of a block, drawn from distance
  functions.
- assets/Resources/Animators/Guide/Finger.json: the finger's press ("down")
  and lift ("up").
- assets/StreamingAssets/NewbieLessonProjects/Lessons.zip: one folder per
  lesson, named by its id: the read-only lesson project (id + ".qup"), its
  guide file "Guide/Config.json" and the spoken introductions
  "Guide/Audio/" + block type + ".wav".
- assets/StreamingAssets/NewbieLessonProjects/newbieLessonProject_list.json:
  the course in order, the first lesson unlocked and the others locked, each
  with the dress-up items it awards (items of tools/make_dressup_tables.py
  that the child does not own from the start).

The spoken hints are made with espeak-ng (Debian package "espeak-ng") at
authoring time and resampled to 11025 Hz, so the clips stay small; the WAVs
live only inside the committed Lessons.zip. Ids are fixed GUIDs and the
archive's entries have fixed times, so with the same espeak-ng the output is
byte-for-byte the same. Run from the repository root:
python3 tools/make_lesson_assets.py
"""
import json
import math
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import warnings
import wave
import zlib

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from zip_writer import zip_bytes  # noqa: E402
import make_dressup_tables  # noqa: E402
from make_seed_packages import BUILT_IN, COMPACT, actor, vec  # noqa: E402

with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)
    import audioop  # noqa: E402

# ---- pictures ----


def png(width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) bytes; y runs downwards."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def coverage(distance):
    """Alpha of a pixel whose centre lies distance outside a shape's edge."""
    return max(0.0, min(1.0, 0.5 - distance))


def rounded_box(px, py, half_w, half_h, radius):
    qx, qy = abs(px) - half_w + radius, abs(py) - half_h + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def shape_png(size, distance, colour=(255, 255, 255)):
    half = size / 2.0

    def pixel(x, y):
        a = coverage(distance(x + 0.5 - half, y + 0.5 - half))
        return bytes((*colour, int(round(a * 255))))
    return png(size, size, pixel)


def ring(px, py):
    return abs(math.hypot(px, py) - 56.0) - 6.0


def square_ring(px, py):
    return abs(rounded_box(px, py, 58.0, 58.0, 16.0)) - 5.0


def dashed_block(px, py):
    edge = abs(rounded_box(px, py, 56.0, 56.0, 14.0)) - 3.5
    # Dashes along the outline: every other 14 units of its angle.
    dash = (math.atan2(py, px) + math.pi) / (2 * math.pi) * 24.0
    return edge if int(dash) % 2 == 0 else max(edge, 1.0)


def finger(px, py):
    """A pointing hand, fingertip at the picture's upper left (20%, 10%)."""
    x, y = px + 64.0, py + 64.0  # 0..128, y down
    tip = rounded_box(x - 34.0, y - 40.0, 11.0, 30.0, 11.0)
    palm = rounded_box(x - 62.0, y - 86.0, 34.0, 30.0, 18.0)
    knuckles = min(rounded_box(x - 58.0, y - 58.0, 9.0, 12.0, 9.0),
                   rounded_box(x - 78.0, y - 60.0, 9.0, 12.0, 9.0),
                   rounded_box(x - 96.0, y - 64.0, 8.0, 11.0, 8.0))
    return min(tip, palm, knuckles)


def finger_png():
    def pixel(x, y):
        d = finger(x + 0.5 - 64.0, y + 0.5 - 64.0)
        fill = coverage(d + 3.0)  # white inside a dark outline 3 units wide
        line = coverage(d)
        grey = int(round(255 * fill + 60 * (1.0 - fill)))
        return bytes((grey, grey, grey, int(round(line * 255))))
    return png(128, 128, pixel)


# ---- the course ----

KID = "KBody"
BG = "background_actor_toolbox"  # the drop hint's value background
BOX = "Box"

EMOJI_INTRO = "这是表情积木，它能让角色做出各种表情。"
LOOK_INTRO = "这是看向积木，它能让角色看向别的角色。"
GOTO_INTRO = "这是走路积木，点一下地面，角色就会走过去。"
JUMP_INTRO = "这是跳上积木，它能让角色跳到别的东西上面。"
RECORD_INTRO = "这是录音积木，录下你的声音，角色就会说出来。"


def empty_program(event_id):
    """The XML of an "onEnterScene" program without blocks, for the child to fill."""
    return ("<ArrayOfKEvent><KEvent>"
            f"<id>{event_id}</id><type>onEnterScene</type><blocksData>"
            f"<BlockData><id>{event_id[:-1]}e</id><kind>EVENT</kind><type>onEnterScene</type>"
            "<disabled>false</disabled><customSerialized /></BlockData>"
            "</blocksData><scrollPosition>0</scrollPosition></KEvent></ArrayOfKEvent>")


def step(kind, **keys):
    entry = {"GuideType": str(kind)}
    entry.update(keys)
    return entry


def block_step(kind, block, param_bg, param_icon, single_debug=True, **keys):
    return step(kind, TargetBlock=block, ParamBg=param_bg, ParamIcon=param_icon,
                SingleDebug="True" if single_debug else "False", SectionDebug="False", **keys)


# Each lesson: id, name, awards, scenes; each scene: id, sky, ground, actors, steps.
# Actors: id, template, dress, position, whether it is the one the child programs.
LESSONS = [
    {"id": "b1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b01", "name": "表情和看向", "awards": ["HAIR_02"],
     "voices": {"emoji": EMOJI_INTRO, "lookAt": LOOK_INTRO},
     "scenes": [
         {"id": "c1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b11", "sky": "Day", "ground": "Grass",
          "actors": [("d1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b21", KID, "default0",
                      vec(-1.0, 0.0, 2.0)),
                     ("d1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b22", KID, "default1",
                      vec(1.5, 0.0, 2.5))],
          "steps": [step(1, TargetBlock="emoji"),
                    block_step(3, "emoji", BG, "emojiIcon/icon_block_value_look_2@2x",
                               ParamName="Item 0: LAUGH"),
                    step(1, TargetBlock="lookAt"),
                    block_step(4, "lookAt", BG, "icn_lookAt@2x",
                               TargetActor="d1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b22"),
                    step(2, TargetBlocks=["emoji", "lookAt"])]}]},
    {"id": "b1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b02", "name": "走一走",
     "awards": ["SHIRT_02", "PANT_02"], "voices": {"goTo": GOTO_INTRO},
     "scenes": [
         {"id": "c1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b12", "sky": "Sunset", "ground": "Sand",
          "actors": [("d1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b23", KID, "default1",
                      vec(-1.5, 0.0, 2.0))],
          "steps": [step(1, TargetBlock="goTo"),
                    block_step(5, "goTo", BG, "icon_position@2x",
                               TargetObject="", ValidObject="",
                               TargetPosition="(1.5, 0.0, 3.0)"),
                    step(2, TargetBlocks=["goTo"])]}]},
    {"id": "b1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b03", "name": "跳上箱子",
     "awards": ["FACE_JEWELRY_01"], "voices": {"jumpOnto": JUMP_INTRO},
     "scenes": [
         {"id": "c1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b13", "sky": "Day", "ground": "Grass",
          "actors": [("d1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b24", KID, "default0",
                      vec(-1.0, 0.0, 2.0)),
                     ("d1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b25", BOX, "", vec(1.0, 0.0, 2.5))],
          "steps": [step(1, TargetBlock="jumpOnto"),
                    block_step(4, "jumpOnto", BG, "icn_block_preview_jumpto@3x",
                               TargetActor="d1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b25"),
                    step(2, TargetBlocks=["jumpOnto"])]},
         {"id": "c1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b14", "sky": "Day", "ground": "Grass",
          "actors": [("d1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b26", KID, "default0",
                      vec(0.0, 0.0, 2.0))],
          "steps": [block_step(3, "visibility", BG, "icn_block_visiable_off@2x",
                               single_debug=False, ParamName="Item 0: false"),
                    step(2, TargetBlocks=["visibility"])]}]},
    {"id": "b1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b04", "name": "说句话",
     "awards": ["BACK_JEWELRY_01", "SHOES_02"], "voices": {"record": RECORD_INTRO},
     "scenes": [
         {"id": "c1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b15", "sky": "Sunset", "ground": "Sand",
          "actors": [("d1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b27", KID, "default1",
                      vec(0.0, 0.0, 2.0))],
          "steps": [step(1, TargetBlock="record"),
                    block_step(6, "record", BG, "icon_record_wave@2x"),
                    step(2, TargetBlocks=["record"])]}]},
]


def lesson_project(lesson):
    scenes = []
    for s in lesson["scenes"]:
        actors = [actor(actor_id, res, dress, position,
                        empty_program(f"{actor_id[:-4]}e{index:03d}"))
                  for index, (actor_id, res, dress, position) in enumerate(s["actors"])]
        scenes.append({"name": s["id"], "defaultActorID": actors[0]["name"], "actors": actors,
                       "skyboxName": s["sky"], "terianName": s["ground"]})
    return {"id": lesson["id"], "defaultSceneID": lesson["scenes"][0]["id"], "version": "v0",
            "scenesInfo": scenes, "materialLib": {"actors": BUILT_IN, "terians": [],
                                                  "skyboxes": []},
            "assetInfo": {"audios": []}}


def guide_file(lesson):
    return {"Subject": [{"KSceneId": s["id"], "Guides": s["steps"]} for s in lesson["scenes"]]}


def spoken(text, folder):
    """A mono 16-bit WAV of the text at 11025 Hz, spoken by espeak-ng."""
    raw = folder / "voice.wav"
    subprocess.run(["espeak-ng", "-v", "cmn", "-s", "190", "-w", str(raw), text], check=True)
    with wave.open(str(raw), "rb") as source:
        assert source.getsampwidth() == 2 and source.getnchannels() == 1
        frames = source.readframes(source.getnframes())
        rate = source.getframerate()
    frames, _ = audioop.ratecv(frames, 2, 1, rate, 11025, None)
    out = folder / "small.wav"
    with wave.open(str(out), "wb") as target:
        target.setnchannels(1)
        target.setsampwidth(2)
        target.setframerate(11025)
        target.writeframes(frames)
    return out.read_bytes()


def check_awards():
    items = {item[0] for item in make_dressup_tables.ITEMS}
    for lesson in LESSONS:
        for award in lesson["awards"]:
            assert award in items, award
            assert award not in make_dressup_tables.UNLOCKED, award


def write_course(out):
    if not shutil.which("espeak-ng"):
        sys.exit("espeak-ng is needed for the spoken hints (apt-get install espeak-ng)")
    check_awards()
    entries = []
    with tempfile.TemporaryDirectory() as work:
        for lesson in LESSONS:
            folder = lesson["id"] + "/"
            record = lesson_project(lesson)
            entries += [(folder, b""),
                        (folder + lesson["id"] + ".qup", json.dumps(record, **COMPACT).encode()),
                        (folder + "Guide/", b""),
                        (folder + "Guide/Config.json",
                         json.dumps(guide_file(lesson), ensure_ascii=False, indent=1).encode()),
                        (folder + "Guide/Audio/", b"")]
            for block, text in lesson["voices"].items():
                entries.append((folder + f"Guide/Audio/{block}.wav",
                                spoken(text, pathlib.Path(work))))
    (out / "Lessons.zip").write_bytes(zip_bytes(entries))
    listing = [{"index": i, "packageId": "newbie", "packageState": 1, "lessonId": lesson["id"],
                "lessonState": 1 if i == 0 else 2, "awards": [lesson["awards"]]}
               for i, lesson in enumerate(LESSONS)]
    (out / "newbieLessonProject_list.json").write_text(
        json.dumps(listing, separators=(",", ":")) + "\n")


def write_pictures():
    sprites = pathlib.Path("assets/Resources/Sprites/Guide")
    sprites.mkdir(parents=True, exist_ok=True)
    (sprites / "spot_circle.png").write_bytes(shape_png(128, ring, (255, 236, 120)))
    (sprites / "spot_square.png").write_bytes(shape_png(128, square_ring, (255, 236, 120)))
    (sprites / "hint_block.png").write_bytes(shape_png(128, dashed_block))
    (sprites / "finger.png").write_bytes(finger_png())
    animators = pathlib.Path("assets/Resources/Animators/Guide")
    animators.mkdir(parents=True, exist_ok=True)
    controller = {"layers": [{"name": "Base Layer", "weight": 1, "entry": "up",
                              "states": [{"name": "down", "length": 0.2, "loop": False},
                                         {"name": "up", "length": 0.2, "loop": False}]}]}
    (animators / "Finger.json").write_text(json.dumps(controller, indent=2) + "\n")


def main() -> None:
    write_pictures()
    out = pathlib.Path("assets/StreamingAssets/NewbieLessonProjects")
    out.mkdir(parents=True, exist_ok=True)
    write_course(out)


if __name__ == "__main__":
    main()
