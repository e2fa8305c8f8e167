#!/usr/bin/env python3
"""Writes the stage's data files under assets/Resources/:

  Animators/Markers/Flag.json    "appear" (the flag rises), "disappear" (it sinks)
  Animators/Markers/Arrow.json   "appear", which plays the clip "arrow"
  Textures/SkyBox/Day.png        a blue sky fading to pale at the horizon
  Textures/SkyBox/Sunset.png     an orange sky fading to violet above

The arrow lives exactly as long as its "arrow" clip; the flag for both of its
clips plus a pause. The output is reproducible. Run from the repository root:
    python3 tools/make_stage_assets.py
"""
import json
import pathlib

from make_effect_textures import HEIGHT, png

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
    write_skies()


def gradient(top, bottom):
    """A vertical blend, top row first, fully opaque."""
    def pixel(x: int, y: int):
        t = y / (HEIGHT - 1)
        return (*(round(a + (b - a) * t) for a, b in zip(top, bottom)), 255)
    return pixel


def write_skies() -> None:
    out = ROOT / "Textures/SkyBox"
    out.mkdir(parents=True, exist_ok=True)
    (out / "Day.png").write_bytes(png(gradient((70, 140, 230), (200, 225, 250))))
    (out / "Sunset.png").write_bytes(png(gradient((90, 60, 150), (250, 150, 70))))


if __name__ == "__main__":
    main()
