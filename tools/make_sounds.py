#!/usr/bin/env python3
"""Writes the app's sounds and their table.

Every clip is synthesised here (tones, sweeps, little melodies), so the output
is the same on every run: 22050 Hz mono 16-bit WAV files under
assets/Resources/Audio/ and the table assets/Resources/Configs/AudioConfig.csv
that names them. Run from anywhere: python3 tools/make_sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources")
BUNDLE = "sounds"

# ---- synthesis -------------------------------------------------------------


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def shape(x, waveform):
    if waveform == "sine":
        return math.sin(2 * math.pi * x)
    if waveform == "square":
        return 1.0 if (x % 1.0) < 0.5 else -1.0
    if waveform == "triangle":
        p = x % 1.0
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    if waveform == "soft":  # sine with a little octave, a mellow organ
        return 0.8 * math.sin(2 * math.pi * x) + 0.2 * math.sin(4 * math.pi * x)
    raise ValueError(waveform)


def sweep(f0, f1, seconds, waveform="sine", volume=0.5, vibrato=0.0, attack=0.005, release=0.03):
    """A tone gliding from f0 to f1 (Hz), with an optional vibrato depth (ratio)."""
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = f0 + (f1 - f0) * (i / max(1, n - 1))
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * 6 * t)
        phase += f / RATE
        env = min(1.0, t / attack if attack else 1.0, (seconds - t) / release if release else 1.0)
        out.append(volume * max(0.0, env) * shape(phase, waveform))
    return out


def tone(freq, seconds, **kw):
    return sweep(freq, freq, seconds, **kw)


def noise(seconds, volume, seed):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    return [volume * (1 - i / n) * rng.uniform(-1, 1) for i in range(n)]


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def mix(*parts):
    out = [0.0] * max(len(p) for p in parts)
    for p in parts:
        for i, s in enumerate(p):
            out[i] += s
    return out


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def notes(freqs, each, gap=0.0, **kw):
    return concat(*[concat(tone(f, each, **kw), silence(gap)) for f in freqs])


# ---- music -----------------------------------------------------------------

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]


def melody(seed, root, scale, bpm, waveform, bars=4, volume=0.3):
    """A looping tune: a seeded walk over the scale with a bass on each beat,
    ending on the root so the loop closes smoothly."""
    rng = random.Random(seed)
    beat = 60.0 / bpm
    eighth = beat / 2
    tune, bass = [], []
    degree = 0
    steps = bars * 8
    for i in range(steps):
        if i == steps - 1:
            degree = 0
        elif i % 2 == 0 or rng.random() < 0.5:
            degree = max(-3, min(9, degree + rng.choice([-2, -1, 1, 1, 2, 3, -3])))
        octave, d = divmod(degree, 7)
        tune.append(tone(note(root + 12 * octave + scale[d]), eighth, waveform=waveform,
                         volume=volume, release=0.05))
    for b in range(bars * 4):
        chord = [0, 3, 4, 0][(b // 4) % 4]
        bass.append(tone(note(root - 12 + scale[chord]), beat, waveform="sine",
                         volume=volume * 0.6, release=0.08))
    return mix(concat(*tune), concat(*bass))


# id, name, seed, root (semitones from A4), scale, tempo, waveform
MUSIC = [
    (1001, "bgm_lobby", 11, 3, MAJOR, 110, "soft"),
    (1002, "bgm_editing", 12, -2, MAJOR, 96, "triangle"),
    (1003, "bgm_cheerful", 13, 5, MAJOR, 132, "square"),
    (1004, "bgm_funny", 14, 0, MAJOR, 140, "square"),
    (1005, "bgm_quiet", 15, -4, MAJOR, 72, "sine"),
    (1006, "bgm_relaxed", 16, -5, MAJOR, 84, "soft"),
    (1007, "bgm_triumph", 17, 3, MAJOR, 120, "square"),
    (1008, "bgm_rural", 18, 7, MAJOR, 104, "triangle"),
    (1009, "bgm_terror", 19, -9, MINOR, 66, "sine"),
    (1010, "bgm_danger", 20, -7, MINOR, 150, "square"),
    (1011, "bgm_epic", 21, -2, MINOR, 100, "soft"),
    (1012, "bgm_fantasy", 22, 2, MINOR, 90, "triangle"),
]

# ---- effects ---------------------------------------------------------------

C5, E5, G5, C6 = note(3), note(7), note(10), note(15)

EFFECTS = [
    (3002, "material_drag", lambda: sweep(400, 900, 0.15, volume=0.4)),
    (3003, "item_place", lambda: concat(tone(G5, 0.06, volume=0.4), tone(C6, 0.12, volume=0.4))),
    (3004, "actor_copy", lambda: notes([E5, E5], 0.07, gap=0.03, waveform="triangle", volume=0.4)),
    (3005, "grab", lambda: sweep(700, 500, 0.1, waveform="triangle", volume=0.4)),
    (3008, "snap", lambda: concat(tone(C6, 0.05, volume=0.45), tone(G5, 0.1, volume=0.3))),
    (3009, "push_out", lambda: sweep(600, 250, 0.2, waveform="triangle", volume=0.4)),
    (3013, "refused", lambda: notes([note(-2), note(-6)], 0.15, gap=0.03, waveform="square",
                                    volume=0.25)),
    (4001, "click", lambda: tone(1200, 0.04, waveform="triangle", volume=0.4, release=0.02)),
    (4002, "back", lambda: sweep(900, 600, 0.08, volume=0.4)),
    (4004, "record_cancel", lambda: sweep(500, 200, 0.3, waveform="triangle", volume=0.4)),
    (4005, "countdown_tick", lambda: tone(880, 0.12, volume=0.45)),
    (4006, "delete", lambda: mix(sweep(500, 120, 0.3, waveform="square", volume=0.2),
                                 noise(0.3, 0.15, 4006))),
    (4007, "scene_add", lambda: notes([C5, E5, G5], 0.07, volume=0.4)),
    (4008, "block_drop", lambda: concat(tone(300, 0.04, volume=0.5), tone(450, 0.06, volume=0.4))),
    (4009, "block_input", lambda: sweep(800, 1100, 0.08, volume=0.35)),
    (4010, "record_start", lambda: concat(notes([C5, E5, G5], 0.12, gap=0.04, volume=0.4),
                                          tone(C6, 0.3, volume=0.4))),
    (4011, "record_save", lambda: notes([G5, C6], 0.1, gap=0.02, waveform="triangle", volume=0.4)),
]

# The toolbox blocks in toolbox order: tap sound 5000 + place, stage-pick hint 6000 + place.
TOOLBOX = ["emoji", "goTo", "lookAt", "visibility", "scale", "record", "switchBGM", "jumpOnto",
           "pickUp", "putDown", "throw", "wait", "loop"]
PICK_HINTS = {"goTo", "lookAt", "jumpOnto", "pickUp", "throw"}


def toolbox_tap(place):
    return tone(note(place + 2), 0.08, waveform="triangle", volume=0.4)


def pick_hint(place):
    # A little "where to?" phrase: three rising notes, a question at the end.
    base = place + 2
    return concat(notes([note(base), note(base + 4)], 0.14, gap=0.04, waveform="soft", volume=0.4),
                  sweep(note(base + 7), note(base + 10), 0.3, waveform="soft", volume=0.4))


# The emotions that sound when shown; the resting emotion "idle" is silent.
EMOJI = {
    "happy": lambda: notes([C5, E5, G5, C6], 0.1, volume=0.4),
    "cry": lambda: sweep(700, 350, 0.9, vibrato=0.04, volume=0.35),
    "love": lambda: concat(sweep(500, 800, 0.25, volume=0.35), sweep(600, 1000, 0.35, volume=0.35)),
    "angry": lambda: mix(tone(110, 0.6, waveform="square", volume=0.25), noise(0.6, 0.1, 4)),
    "vertigo": lambda: sweep(600, 600, 0.9, vibrato=0.15, waveform="triangle", volume=0.35),
    "stunned": lambda: concat(tone(1500, 0.05, volume=0.4), sweep(1200, 300, 0.4, volume=0.35)),
    "talk": lambda: notes([400, 520, 450, 560], 0.09, gap=0.03, waveform="triangle", volume=0.35),
    "sing": lambda: notes([C5, note(5), E5, G5, E5], 0.14, waveform="soft", volume=0.35),
    "sad": lambda: notes([note(0), note(-2), note(-5)], 0.25, waveform="soft", volume=0.3),
    "fear": lambda: sweep(900, 1100, 0.7, vibrato=0.08, volume=0.3),
    "sleepy": lambda: concat(sweep(300, 200, 0.6, volume=0.3), sweep(200, 300, 0.4, volume=0.2)),
    "envy": lambda: sweep(350, 450, 0.6, waveform="square", vibrato=0.05, volume=0.2),
    "walk": lambda: notes([250, 300, 250, 300], 0.08, gap=0.08, waveform="triangle", volume=0.35),
    "idle_sit": lambda: sweep(400, 250, 0.3, waveform="soft", volume=0.3),
    "reflection": lambda: notes([note(3), note(6), note(10)], 0.2, gap=0.1, waveform="soft",
                                volume=0.3),
    "shy": lambda: sweep(700, 900, 0.35, waveform="soft", volume=0.25),
    "doubt": lambda: concat(tone(500, 0.15, volume=0.35), sweep(500, 800, 0.3, volume=0.35)),
    "laugh": lambda: notes([900, 800, 900, 800, 900], 0.07, gap=0.03, waveform="triangle",
                           volume=0.35),
    "proud": lambda: concat(notes([G5, G5], 0.1, gap=0.03, waveform="square", volume=0.25),
                            tone(C6, 0.4, waveform="square", volume=0.25)),
}

# ---- output ----------------------------------------------------------------


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    os.replace(tmp, path)


def entries():
    """(id, type, name, folder, synthesiser) in table order."""
    for id_, name, seed, root, scale, bpm, waveform in MUSIC:
        yield id_, "BGM", name, "Audio/BGM/", (
            lambda s=seed, r=root, sc=scale, b=bpm, w=waveform: melody(s, r, sc, b, w))
    for id_, name, synth in EFFECTS:
        yield id_, "EFFECT", name, "Audio/Effect/", synth
    for place, block in enumerate(TOOLBOX, start=1):
        yield 5000 + place, "EFFECT", "toolbox_" + block, "Audio/Toolbox/", (
            lambda p=place: toolbox_tap(p))
    for place, block in enumerate(TOOLBOX, start=1):
        if block in PICK_HINTS:
            yield 6000 + place, "EFFECT", "hint_" + block, "Audio/Hint/", (
                lambda p=place: pick_hint(p))
    for i, (name, synth) in enumerate(EMOJI.items()):
        yield 7001 + i, "EFFECT", name, "Audio/Emoji/", synth


def main():
    lines = ["id,type,name,bundle,folder"]
    total = 0
    for id_, kind, name, folder, synth in entries():
        path = os.path.join(ROOT, folder, name + ".wav")
        write_wav(path, synth())
        total += os.path.getsize(path)
        lines.append(",".join([str(id_), kind, name, BUNDLE, folder]))
    table = os.path.join(ROOT, "Configs", "AudioConfig.csv")
    os.makedirs(os.path.dirname(table), exist_ok=True)
    with open(table + ".tmp", "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(table + ".tmp", table)
    print(f"{len(lines) - 1} sounds, {total / 1e6:.1f} MB")


if __name__ == "__main__":
    main()
