#!/usr/bin/env python3
"""Writes the actors' data files under assets/Resources/:

  Configs/KActorStateConfig.csv   conflict masks of the action states
  Configs/FaceConfig.json         key-frame sequences of the faces
  Configs/MouthConfig.json        key-frame sequences of the mouths
  Animators/*.json                body and emotion-effect animator controllers

The face and mouth atlases themselves are Textures/Faces/*.png (8 x 8 cells).
The output is reproducible. Run from the repository root:
    python3 tools/make_actor_assets.py

Action-state channels (bit: name) and why each state takes them
-----------------------------------------------------------------
  0 Link      who carries whom: the actor's carrying point or its own carrier
  1 Mouth  2 Face  3 Body (base animation layer)  4 Scale
  5 Position  6 Angle  7 Sound  8 Effect (emotion effect, show/hide effect)

A new state breaks every held state of the same actor sharing a channel, so a
state takes exactly the channels whose use by another action would spoil it:

  GO_TO        Body Position Angle: walks (walk clip), moves, turns to the camera
               at the end. Talking (Mouth Face Sound) and scaling go on beside it.
  ROTATE       Angle: a turn only; it can run beside an emotion or a talk.
  LOOK_AT      Body Angle: turns while playing the walk clip.
  JUMP_ONTO    Link Body Position Angle: walks, jumps and lands in a point.
  BE_JUMP_ONTO Link Body Position: the target stands still with raised hands for
               the jumper; its own walk or emotion gives way, and a new walk,
               emotion or carry of the target makes the jumper drop.
  PICK_UP      Link Body Position Angle: walks to the target, turns, lifts it.
  BE_PICK_UP   Link Position Angle: the target is moved into the picker's point;
               it may go on showing an emotion or talking while it is lifted.
  PUT_DOWN     Link Body: the carrier's throw clip sets its actor down.
  BE_PUT_DOWN  Link Position: the carried actor flies down to the ground.
  THROW        Link Body Position Angle: held by the thrower (turns, throw clip,
               lets go) and by the thrown actor (leaves the point and flies).
  CATCH        Link Body Position: like BE_JUMP_ONTO, for a thrown actor.
               A thrown actor that meets a target without a point breaks the
               target's Position states: a walking target stops.
  EMOJI        Mouth Face Body Sound Effect: clip, face, mouth, sound and effect.
  TALK         Mouth Face Sound: a recorded voice with the talking face; it does
               not take Body, so an actor talks while it walks (the talk clip
               only starts from idle, see the controller).
  SCALE        Scale: grows or shrinks beside anything else.
  SHOW         Link Body Effect: leaves or retakes its place in a stack, plays the
               show clip and the effect.
  HIDE         Link Position Effect: leaves its stack and vanishes; a walk of a
               hidden actor could never arrive, so Position breaks it.
  WAIT         none: a wait holds its script only and never breaks another
               program's action (nor is it broken).
  IDLE BE_THROW SING   none: no behaviour holds these.
"""
import json
import pathlib

ROOT = pathlib.Path("assets/Resources")

CHANNELS = ["Link", "Mouth", "Face", "Body", "Scale", "Position", "Angle", "Sound", "Effect"]

STATES = [  # in enumerator order
    ("IDLE", []),
    ("GO_TO", ["Body", "Position", "Angle"]),
    ("LOOK_AT", ["Body", "Angle"]),
    ("PICK_UP", ["Link", "Body", "Position", "Angle"]),
    ("BE_PICK_UP", ["Link", "Position", "Angle"]),
    ("THROW", ["Link", "Body", "Position", "Angle"]),
    ("BE_THROW", []),
    ("PUT_DOWN", ["Link", "Body"]),
    ("BE_PUT_DOWN", ["Link", "Position"]),
    ("JUMP_ONTO", ["Link", "Body", "Position", "Angle"]),
    ("BE_JUMP_ONTO", ["Link", "Body", "Position"]),
    ("CATCH", ["Link", "Body", "Position"]),
    ("EMOJI", ["Mouth", "Face", "Body", "Sound", "Effect"]),
    ("SCALE", ["Scale"]),
    ("SING", []),
    ("TALK", ["Mouth", "Face", "Sound"]),
    ("ROTATE", ["Angle"]),
    ("WAIT", []),
    ("SHOW", ["Link", "Body", "Effect"]),
    ("HIDE", ["Link", "Position", "Effect"]),
]

EMOTIONS = ["IDLE", "HAPPY", "CRY", "LOVE", "ANGRY", "VERTIGO", "STUNNED", "TALK", "SING", "SAD",
            "FEAR", "SLEEPY", "ENVY", "WALK", "IDLE_SIT", "REFLECTION", "SHY", "DOUBT", "LAUGH",
            "PROUD"]

# Emotions whose template shows an effect object beside the actor.
EFFECT_EMOTIONS = ["LOVE", "ANGRY", "VERTIGO", "SLEEPY", "ENVY", "DOUBT"]


def state_table() -> str:
    lines = [",".join(name for name, _ in STATES)]
    for channel in CHANNELS:
        lines.append(",".join("1" if channel in used else "0" for _, used in STATES))
    return "\n".join(lines) + "\n"


def cell(index: int) -> dict:
    return {"x": index % 8, "y": index // 8}


def sequence(name: str, frames: list, loop: bool, sprite_index: int = 0) -> dict:
    return {"keyFrames": [{"position": cell(i), "duration": d} for i, d in frames],
            "loop": loop, "name": name, "spriteIndex": sprite_index}


def face_table() -> list:
    # Emotion i owns cells 2i and 2i + 1 of the face atlas.
    still = {"WALK", "IDLE_SIT", "TALK"}
    table = []
    for i, name in enumerate(EMOTIONS):
        if name == "IDLE":
            table.append(sequence(name, [(0, 90), (1, 6)], True))  # open eyes, blink
        elif name in still:
            table.append(sequence(name, [(2 * i, 1)], False))
        else:
            table.append(sequence(name, [(2 * i, 12), (2 * i + 1, 12)], True))
    return table


def mouth_table() -> list:
    # Emotion i owns cells 2i and 2i + 1 of the mouth atlas.
    moving = {"TALK": 4, "SING": 8, "LAUGH": 6, "CRY": 10}
    table = []
    for i, name in enumerate(EMOTIONS):
        if name in moving:
            d = moving[name]
            table.append(sequence(name, [(2 * i, d), (2 * i + 1, d)], True))
        else:
            table.append(sequence(name, [(2 * i, 1)], False))
    return table


EMOTION_CLIP_LENGTH = 2.0


def body_controller(name: str, kind: str) -> dict:
    states = [{"name": "idle", "length": 2.0}, {"name": "show", "length": 1.0, "loop": False,
                                                  "next": "idle"}]
    transitions = [{"trigger": "idle", "to": "idle"}, {"trigger": "show", "to": "show"}]
    if kind != "prop":
        states += [
            {"name": "walk", "length": 1.0},
            {"name": "pick", "length": 1.2, "loop": False, "next": "idle"},
            {"name": "throw", "length": 1.0, "loop": False, "next": "idle"},
            {"name": "failure", "length": 1.5, "loop": False, "next": "idle"},
        ]
        transitions += [{"trigger": t, "to": t} for t in ["walk", "pick", "throw", "failure"]]
        if kind == "humanoid":
            states.append({"name": "idle_sit", "length": 2.0})
            transitions.append({"trigger": "idle_sit", "to": "idle_sit"})
        for emotion in EMOTIONS:
            trigger = emotion.lower()
            if trigger in ("idle", "walk", "idle_sit"):
                continue
            states.append({"name": trigger, "length": EMOTION_CLIP_LENGTH, "loop": False,
                           "next": "idle"})
            if trigger == "talk":
                # Talking does not interrupt a walk: it starts only from rest.
                transitions.append({"from": "idle", "trigger": "talk", "to": "talk"})
            else:
                transitions.append({"trigger": trigger, "to": trigger})
    layers = [{"name": "Base Layer", "weight": 1, "entry": "idle", "states": states,
               "transitions": transitions}]
    if kind == "humanoid":
        layers.append({"name": "Rise", "weight": 0, "entry": "rise",
                       "states": [{"name": "rise", "length": 1.0}], "transitions": []})
    return {"layers": layers}


def effect_controller(emotion: str) -> dict:
    trigger = emotion.lower()
    return {"layers": [{"name": "Base Layer", "weight": 1, "entry": trigger,
                        "states": [{"name": trigger, "length": 1.0}], "transitions": []}]}


def write(path: pathlib.Path, text: str) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8", newline="\n")


def write_json(path: pathlib.Path, value) -> None:
    write(path, json.dumps(value, indent=2, ensure_ascii=False) + "\n")


def main() -> None:
    write(ROOT / "Configs/KActorStateConfig.csv", state_table())
    write_json(ROOT / "Configs/FaceConfig.json", face_table())
    write_json(ROOT / "Configs/MouthConfig.json", mouth_table())
    for name, kind in [("Kid", "humanoid"), ("Sprite", "sprite"), ("Prop", "prop")]:
        write_json(ROOT / f"Animators/{name}.json", body_controller(name, kind))
    for emotion in EFFECT_EMOTIONS:
        write_json(ROOT / f"Animators/Effects/{emotion.lower()}.json", effect_controller(emotion))


if __name__ == "__main__":
    main()
