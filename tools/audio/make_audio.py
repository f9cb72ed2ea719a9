#!/usr/bin/python3
"""Synthesises the game's sounds and its music as 16-bit mono WAV files.

    tools/audio/make_audio.py [OUT_DIR]   writes the WAVs (default: assets/audio)
    tools/audio/make_audio.py --check     makes them into a scratch folder and fails when any
                                          differs from the committed file (beyond one step of
                                          rounding per sample)

Everything is made here from oscillators, filtered noise and envelopes; the music is played from
the note lists below by a small two-voice synthesiser. Noise comes from seeded generators, so a
run always makes the same files. Python's standard library only.
"""
import math
import os
import random
import struct
import sys
import tempfile
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RATE = 44100
MUSIC_RATE = 22050
TAU = 2 * math.pi


def samples(seconds, rate=RATE):
    return [0.0] * int(round(seconds * rate))


def env_exp(t, attack, decay):
    """A click-free attack then an exponential fall with time constant decay."""
    a = min(1.0, t / attack) if attack > 0 else 1.0
    return a * math.exp(-t / decay)


def tone(out, start, freq, length, amp, decay, attack=0.002, rate=RATE, bend=0.0, partials=((1, 1.0),)):
    """Adds a decaying tone of summed partials (ratio, gain); bend sweeps the pitch in octaves."""
    first = int(start * rate)
    n = min(len(out) - first, int(length * rate))
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / rate
        f = freq * 2 ** (bend * t / length) if bend else freq
        e = env_exp(t, attack, decay) * amp
        v = 0.0
        for k, (ratio, gain) in enumerate(partials):
            phase[k] += TAU * f * ratio / rate
            v += gain * math.sin(phase[k])
        out[first + i] += e * v


def noise(out, start, length, amp, decay, seed, lowpass=1.0, highpass=0.0, attack=0.001, rate=RATE):
    """Adds a burst of white noise through a one-pole low-pass (0..1, 1 = open) and high-pass."""
    rng = random.Random(seed)
    first = int(start * rate)
    n = min(len(out) - first, int(length * rate))
    lp = 0.0
    hp_prev_in = 0.0
    hp = 0.0
    for i in range(n):
        t = i / rate
        x = rng.uniform(-1.0, 1.0)
        lp += lowpass * (x - lp)
        y = lp
        if highpass > 0:
            hp = highpass * (hp + y - hp_prev_in)
            hp_prev_in = y
            y = hp
        out[first + i] += env_exp(t, attack, decay) * amp * y


def normalise(out, peak):
    top = max(1e-9, max(abs(v) for v in out))
    return [v * peak / top for v in out]


def fade_out(out, seconds, rate=RATE):
    n = min(len(out), int(seconds * rate))
    for i in range(n):
        out[len(out) - n + i] *= 1.0 - (i + 1) / n
    return out


# ---- the sound effects, one function per file ----

def screw_success(variant):
    s = samples(0.16)
    base = (880, 988)[variant]
    noise(s, 0.0, 0.02, 0.6, 0.004, seed=11 + variant, highpass=0.7)
    tone(s, 0.004, base, 0.15, 0.7, 0.045, bend=0.35, partials=((1, 1.0), (2.01, 0.35), (3.0, 0.12)))
    return fade_out(normalise(s, 0.7), 0.01)


def screw_fail():
    s = samples(0.22)
    tone(s, 0.0, 150, 0.22, 0.8, 0.07, bend=-0.3, partials=((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.2)))
    noise(s, 0.0, 0.05, 0.3, 0.015, seed=21, lowpass=0.2)
    return fade_out(normalise(s, 0.6), 0.02)


def ice_shutter():
    s = samples(0.28)
    for k, at in enumerate((0.0, 0.035, 0.08, 0.13)):
        noise(s, at, 0.05, 0.7 - 0.12 * k, 0.008, seed=31 + k, highpass=0.85)
        tone(s, at, 2600 + 400 * k, 0.05, 0.2, 0.012)
    return fade_out(normalise(s, 0.6), 0.02)


def ice_break():
    s = samples(0.45)
    noise(s, 0.0, 0.45, 0.9, 0.09, seed=41, highpass=0.8)
    rng = random.Random(42)
    for k in range(9):
        tone(s, rng.uniform(0.0, 0.2), rng.uniform(2200, 5200), 0.2, 0.25, 0.04)
    return fade_out(normalise(s, 0.75), 0.03)


def shutter_switch():
    s = samples(0.17)
    noise(s, 0.0, 0.09, 0.35, 0.03, seed=51, lowpass=0.3)
    noise(s, 0.085, 0.03, 0.8, 0.005, seed=52, highpass=0.6)
    tone(s, 0.085, 1250, 0.08, 0.35, 0.02, partials=((1, 1.0), (2.7, 0.4)))
    return fade_out(normalise(s, 0.6), 0.01)


def bomb_explode():
    s = samples(0.8)
    noise(s, 0.0, 0.8, 1.0, 0.18, seed=61, lowpass=0.06, attack=0.004)
    noise(s, 0.0, 0.2, 0.5, 0.04, seed=62, lowpass=0.5)
    tone(s, 0.0, 70, 0.6, 0.9, 0.16, bend=-0.8)
    return fade_out(normalise(s, 0.85), 0.08)


def chain_break():
    s = samples(0.4)
    clank = ((1, 1.0), (2.76, 0.6), (5.4, 0.4), (8.93, 0.25))
    tone(s, 0.0, 520, 0.4, 0.8, 0.09, partials=clank)
    tone(s, 0.06, 610, 0.34, 0.5, 0.07, partials=clank)
    noise(s, 0.0, 0.03, 0.6, 0.006, seed=71, highpass=0.5)
    return fade_out(normalise(s, 0.7), 0.03)


def rope_break():
    s = samples(0.22)
    noise(s, 0.0, 0.06, 1.0, 0.012, seed=81, highpass=0.4)
    tone(s, 0.0, 180, 0.2, 0.6, 0.05, bend=-0.5)
    return fade_out(normalise(s, 0.7), 0.02)


def lock_unlocked():
    s = samples(0.45)
    noise(s, 0.0, 0.02, 0.6, 0.004, seed=91, highpass=0.6)
    noise(s, 0.06, 0.02, 0.7, 0.004, seed=92, highpass=0.6)
    bell = ((1, 1.0), (2.0, 0.4), (3.01, 0.2))
    tone(s, 0.09, 1318.5, 0.36, 0.5, 0.12, partials=bell)
    tone(s, 0.14, 1760.0, 0.31, 0.45, 0.12, partials=bell)
    return fade_out(normalise(s, 0.65), 0.03)


def module_close():
    s = samples(0.5)
    pluck = ((1, 1.0), (2, 0.3), (3, 0.1))
    for k, f in enumerate((523.25, 659.25, 783.99)):
        tone(s, 0.055 * k, f, 0.5 - 0.055 * k, 0.6, 0.13, partials=pluck)
    return fade_out(normalise(s, 0.65), 0.04)


def particle_finished():
    s = samples(0.16)
    tone(s, 0.0, 1568.0, 0.16, 0.8, 0.05, attack=0.001, partials=((1, 1.0), (2.0, 0.3), (4.0, 0.08)))
    return fade_out(normalise(s, 0.55), 0.01)


def panel_break():
    s = samples(0.45)
    noise(s, 0.0, 0.1, 1.0, 0.02, seed=111, lowpass=0.35)
    noise(s, 0.03, 0.4, 0.5, 0.08, seed=112, highpass=0.7)
    rng = random.Random(113)
    for k in range(6):
        tone(s, rng.uniform(0.02, 0.18), rng.uniform(700, 1900), 0.15, 0.3, 0.03)
    tone(s, 0.0, 110, 0.3, 0.6, 0.06, bend=-0.4)
    return fade_out(normalise(s, 0.75), 0.03)


def warning_tick():
    """One second of the clock: a tick on the beat and a softer tock half way; it loops."""
    s = samples(1.0)
    for at, f, amp in ((0.0, 2200, 1.0), (0.5, 1700, 0.6)):
        noise(s, at, 0.015, 0.5 * amp, 0.003, seed=int(f), highpass=0.7)
        tone(s, at, f, 0.06, 0.6 * amp, 0.012, partials=((1, 1.0), (2.4, 0.3)))
    return normalise(s, 0.6)


# ---- the music: a calm loop in C major, two voices, four beats a bar ----

BPM = 104
# Each bar: the chord's root and its notes as MIDI numbers.
CHORDS = [(48, (60, 64, 67)), (45, (57, 60, 64)), (41, (57, 60, 65)), (43, (55, 59, 62)),
          (48, (60, 64, 67)), (45, (57, 60, 64)), (41, (57, 60, 65)), (43, (55, 62, 65))]
# The melody: (MIDI note or None for a rest, length in beats), eight bars of four beats.
MELODY = [
    (72, 1), (76, 0.5), (79, 0.5), (77, 1), (76, 1),
    (72, 1.5), (74, 0.5), (76, 2),
    (77, 1), (76, 0.5), (74, 0.5), (72, 1), (69, 1),
    (71, 1), (74, 1), (79, 2),
    (79, 1), (77, 0.5), (76, 0.5), (74, 1), (72, 1),
    (76, 1.5), (74, 0.5), (72, 2),
    (69, 1), (72, 1), (77, 1), (76, 0.5), (74, 0.5),
    (71, 1), (74, 1), (72, 1), (None, 1),
]


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def music():
    beat = 60.0 / BPM
    bars = len(CHORDS)
    s = samples(bars * 4 * beat, MUSIC_RATE)
    soft = ((1, 1.0), (2, 0.25), (3, 0.08))
    for bar, (root, chord) in enumerate(CHORDS):
        t0 = bar * 4 * beat
        tone(s, t0, midi(root - 12), 4 * beat, 0.35, 1.2, attack=0.01, rate=MUSIC_RATE, partials=soft)
        tone(s, t0 + 2 * beat, midi(root - 12 + 7), 2 * beat, 0.22, 0.8, attack=0.01, rate=MUSIC_RATE,
             partials=soft)
        for k in range(8):
            note = chord[(0, 1, 2, 1)[k % 4]]
            tone(s, t0 + k * beat / 2, midi(note), beat / 2, 0.11, 0.18, attack=0.005, rate=MUSIC_RATE,
                 partials=soft)
    t = 0.0
    for note, beats in MELODY:
        if note is not None:
            tone(s, t, midi(note), beats * beat, 0.3, 0.35 + 0.15 * beats, attack=0.01, rate=MUSIC_RATE,
                 partials=((1, 1.0), (2, 0.15), (3, 0.05)))
        t += beats * beat
    # Soft start and end so that the loop joins without a click.
    n = int(0.01 * MUSIC_RATE)
    for i in range(n):
        s[i] *= i / n
        s[-1 - i] *= i / n
    return normalise(s, 0.5)


SOUNDS = {
    "screw_clicked_success_1.wav": (lambda: screw_success(0), RATE),
    "screw_clicked_success_2.wav": (lambda: screw_success(1), RATE),
    "screw_clicked_fail.wav": (screw_fail, RATE),
    "ice_shutter.wav": (ice_shutter, RATE),
    "ice_break.wav": (ice_break, RATE),
    "shutter_switch.wav": (shutter_switch, RATE),
    "bomb_explode.wav": (bomb_explode, RATE),
    "chain_break.wav": (chain_break, RATE),
    "rope_break.wav": (rope_break, RATE),
    "lock_unlocked.wav": (lock_unlocked, RATE),
    "module_close.wav": (module_close, RATE),
    "particle_finished.wav": (particle_finished, RATE),
    "panel_break.wav": (panel_break, RATE),
    "warning_tick.wav": (warning_tick, RATE),
    "music.wav": (music, MUSIC_RATE),
}


def pcm(values):
    return b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in values)


def write_wav(path, values, rate):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm(values))


def make_all(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name, (make, rate) in SOUNDS.items():
        write_wav(os.path.join(out_dir, name), make(), rate)


def read_wav(path):
    with wave.open(path, "rb") as w:
        head = (w.getnchannels(), w.getsampwidth(), w.getframerate())
        data = w.readframes(w.getnframes())
    return head, struct.unpack(f"<{len(data) // 2}h", data)


def check():
    committed = os.path.join(ROOT, "assets", "audio")
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        make_all(scratch)
        for name in SOUNDS:
            ours = os.path.join(committed, name)
            if not os.path.exists(ours):
                problems.append(f"{name}: not committed")
                continue
            (ha, a), (hb, b) = read_wav(os.path.join(scratch, name)), read_wav(ours)
            # One step of rounding is allowed: the last bit of a sine may differ between machines.
            if ha != hb or len(a) != len(b) or any(abs(x - y) > 1 for x, y in zip(a, b)):
                problems.append(f"{name}: the committed sound is not what the script makes")
    wavs = {f for f in os.listdir(committed) if f.endswith(".wav")}
    problems += [f"{f}: committed but not made by the script" for f in sorted(wavs - set(SOUNDS))]
    for p in problems:
        print(p)
    print(f"{len(SOUNDS) - len([p for p in problems if p.split(':')[0] in SOUNDS])} passed, "
          f"{len(problems)} failed")
    return not problems


if __name__ == "__main__":
    if sys.argv[1:] == ["--check"]:
        sys.exit(0 if check() else 1)
    make_all(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets", "audio"))
