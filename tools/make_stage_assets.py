#!/usr/bin/env python3
"""Writes the stage markers' animator controllers under assets/Resources/:

  Animators/Markers/Flag.json    "appear" (the flag rises), "disappear" (it sinks)
  Animators/Markers/Arrow.json   "appear", which plays the clip "arrow"

The arrow lives exactly as long as its "arrow" clip; the flag for both of its
clips plus a pause. The output is reproducible. Run from the repository root:
    python3 tools/make_stage_assets.py
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Resources"


def controller(states: list) -> dict:
    return {"layers": [{"name": "Base Layer", "weight": 1, "entry": states[0]["name"],
                        "states": states, "transitions": []}]}


def write_json(path: pathlib.Path, value) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=2) + "\n", encoding="utf-8")


def main() -> None:
    write_json(ROOT / "Animators/Markers/Flag.json", controller([
        {"name": "appear", "length": 0.5, "loop": False},
        {"name": "disappear", "length": 0.4, "loop": False},
    ]))
    write_json(ROOT / "Animators/Markers/Arrow.json", controller([
        {"name": "appear", "clip": "arrow", "length": 1.0, "loop": False},
    ]))


if __name__ == "__main__":
    main()
