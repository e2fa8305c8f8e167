#!/usr/bin/env python3
"""Writes the courses' packaged content.

- assets/Resources/Spines/Newbie/Pelko_SkeletonData001.json to 004.json: the
  beginner course's four reward presents (the animation "animation", as long as
  the reward panel keeps its button closed: 3.96 s).
- assets/Resources/Spines/InteractiveLesson/lesson_SkeletonData.json: the small
  card animations of the interactive list ("animation", 0.6 s).
- assets/StreamingAssets/InteractiveLessonConfig/InteractiveLessonConfig.json:
  the interactive catalogue, and Preview.zip: its card pictures under "Preview/".
- assets/Resources/Configs/InteractiveLesson/<lesson id>.json: each lesson's
  description. Its resources are paths on the lesson server; a video step's
  material is a small JSON file, a guided step's an archive unpacked into the
  lesson folder. A guided step opens a beginner lesson's project (GUIDED_PROJECT).
- assets/StreamingAssets/TemplateProjects/<id>.zip: the template page's two
  example templates, each the folder named by its id with its project file.

The output is byte-for-byte reproducible. Run from the repository root:
python3 tools/make_course_assets.py
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from make_seed_packages import BUILT_IN, COMPACT, actor, png, program, vec  # noqa: E402
from zip_writer import zip_bytes  # noqa: E402

PACKAGE = "0c5e7a10-6b2d-4f3e-9a1b-2c3d4e5f6a70"
# The beginner lesson whose project a guided step opens (the course's first).
GUIDED_PROJECT = "b1a7e3c0-4f5d-4e6a-9b1c-0d1e2f3a4b01"

LESSONS = [
    ("interactive_01", "认识小舞台", (250, 190, 90, 255)),
    ("interactive_02", "让角色走起来", (120, 200, 120, 255)),
    ("interactive_03", "一起讲故事", (110, 160, 230, 255)),
    ("interactive_04", "场景大变身", (220, 120, 170, 255)),
]

TEMPLATES = [
    ("bd3abac9-bf3e-445e-b3cd-86ed9682c603", "1f0e2d3c-4b5a-4697-8a1b-0c9d8e7f6a51", "Day", "Grass",
     "boy_default", vec(0.0, 0.0, 2.0), ("goTo", {"TARGET": "(1.5, 0.0, 3.0)"})),
    ("9a8c8501-42aa-4298-853b-f8d73e7133d2", "6e5d4c3b-2a19-4087-b6a5-f4e3d2c1b0a9", "Sunset",
     "Sand", "girl_default", vec(-1.0, 0.0, 2.5), ("emoji", {"EMOJI": "HAPPY"})),
]


def skeleton(animations):
    return json.dumps({"animations": animations}, indent=2) + "\n"


def description(lesson_id):
    video = f"{lesson_id}_video.json"
    guided = f"{lesson_id}_guide.zip"
    resources = [
        {"path": "video", "url": f"/interactive/{lesson_id}/{video}", "size": 1},
        {"path": "guide", "url": f"/interactive/{lesson_id}/{guided}", "size": "1"},
    ]
    steps = [
        {"type": 8, "interactiveVideoDetail": {"materialName": video, "path": "video"}},
        {"type": 13, "id": GUIDED_PROJECT,
         "kidsFFDetail": {"materialName": guided, "path": "guide"}},
    ]
    return json.dumps([{"resourceList": resources,
                        "linkList": [{"normalDetail": {"stepList": steps}}]}],
                      ensure_ascii=False, indent=2) + "\n"


def template(template_id, scene, sky, ground, dress, position, block):
    actor_id = template_id[:8] + "-0000-4000-8000-00000000a001"
    blocks = program(template_id[:8] + "-0001-4000-8000-000000000001",
                     template_id[:8] + "-0001-4000-8000-000000000002", *block)
    record = {"id": template_id, "defaultSceneID": scene, "version": "v0",
              "scenesInfo": [{"name": scene, "defaultActorID": actor_id,
                              "actors": [actor(actor_id, "KBody", dress, position, blocks)],
                              "skyboxName": sky, "terianName": ground}],
              "materialLib": {"actors": BUILT_IN, "terians": [], "skyboxes": []},
              "assetInfo": {"audios": []}}
    folder = f"{template_id}/"
    return zip_bytes([(folder, b""),
                      (folder + f"{template_id}.qup", json.dumps(record, **COMPACT).encode()),
                      (folder + "ProjectsIcon/", b"")])


def main():
    resources = pathlib.Path("assets/Resources")
    spines = resources / "Spines/Newbie"
    spines.mkdir(parents=True, exist_ok=True)
    for n in range(1, 5):
        (spines / f"Pelko_SkeletonData{n:03d}.json").write_text(skeleton({"animation": 3.96}))
    (resources / "Spines/InteractiveLesson/lesson_SkeletonData.json").write_text(
        skeleton({"animation": 0.6}))

    catalogue = [{"index": i, "packageId": PACKAGE, "lessonId": lesson_id, "name": name,
                  "preview": f"{lesson_id}.png"}
                 for i, (lesson_id, name, _) in enumerate(LESSONS)]
    streaming = pathlib.Path("assets/StreamingAssets")
    folder = streaming / "InteractiveLessonConfig"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "InteractiveLessonConfig.json").write_text(
        json.dumps(catalogue, **COMPACT), encoding="utf-8")
    (folder / "Preview.zip").write_bytes(zip_bytes(
        [("Preview/", b"")] +
        [(f"Preview/{lesson_id}.png", png(42, 26, colour)) for lesson_id, _, colour in LESSONS]))

    descriptions = resources / "Configs/InteractiveLesson"
    descriptions.mkdir(parents=True, exist_ok=True)
    for lesson_id, _, _ in LESSONS:
        (descriptions / f"{lesson_id}.json").write_text(description(lesson_id), encoding="utf-8")

    templates = streaming / "TemplateProjects"
    for t in TEMPLATES:
        (templates / f"{t[0]}.zip").write_bytes(template(*t))


if __name__ == "__main__":
    main()
