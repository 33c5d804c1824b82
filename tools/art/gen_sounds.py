"""Synthesises the game's sounds into assets/sound/<name>.wav (22050 Hz, 16-bit mono, peak-normalised).

python3 tools/art/gen_sounds.py. Standard library only (wave, math, struct, random); seeded, so the files are
reproducible. Effects get short fades so they never click. "bgk_music" is one 24 s loop (8 bars of 4/4 at 80 BPM,
A minor): note tails that run past the end are wrapped onto the start and the filter and echo run circularly, so
the last sample leads straight into the first and the player can loop it sample-accurately.
"""

import math
import os
import random
import struct
import wave

from svgkit import repo_root

RATE = 22050
# Partials above this would fold back as inharmonic aliases, so instruments leave them out.
NYQUIST = RATE / 2 * 0.9
TAU = 2 * math.pi
A4 = 440.0
NOTE_INDEX = {"C": -9, "C#": -8, "Db": -8, "D": -7, "D#": -6, "Eb": -6, "E": -5, "F": -4, "F#": -3, "Gb": -3, "G": -2,
              "G#": -1, "Ab": -1, "A": 0, "A#": 1, "Bb": 1, "B": 2}


def hz(name):
    """'A4', 'C#5', 'Eb3' to frequency, equal temperament."""
    pitch, octave = name[:-1], int(name[-1])
    return A4 * 2 ** ((NOTE_INDEX[pitch] + (octave - 4) * 12) / 12)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


# --- instruments: each adds one note into buf at start (seconds); wrap folds the tail onto the start -----------

def _mix(buf, start, samples, wrap):
    i0 = int(round(start * RATE))
    n = len(buf)
    for i, v in enumerate(samples):
        j = i0 + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += v


def bell(buf, start, freq, dur, amp=1.0, wrap=False, partials=((1, 1.0, 3.0), (2.0, 0.35, 5.0), (3.0, 0.22, 7.0), (5.4, 0.08, 12.0))):
    """Music-box / bell tone: partials (ratio, level, decay per second), 2 ms attack."""
    count = int(dur * RATE)
    out = []
    partials = [p for p in partials if freq * p[0] < NYQUIST]
    for i in range(count):
        t = i / RATE
        attack = min(1.0, t / 0.002)
        v = 0.0
        for ratio, level, decay in partials:
            v += level * math.exp(-decay * t) * math.sin(TAU * freq * ratio * t)
        out.append(amp * attack * v)
    _mix(buf, start, out, wrap)


def pad(buf, start, freq, dur, amp=1.0, wrap=False, attack=0.6, release=0.9, harmonics=5):
    """Soft string pad: two slightly detuned additive saws, slow attack and release."""
    count = int((dur + release) * RATE)
    out = []
    detune = (1.0 - 0.0025, 1.0 + 0.0025)
    for i in range(count):
        t = i / RATE
        if t < attack:
            env = 0.5 - 0.5 * math.cos(math.pi * t / attack)
        elif t < dur:
            env = 1.0
        else:
            env = 0.5 + 0.5 * math.cos(math.pi * min(1.0, (t - dur) / release))
        v = 0.0
        for d in detune:
            f = freq * d
            for h in range(1, harmonics + 1):
                v += math.sin(TAU * f * h * t + h) / (h * h ** 0.3)
        out.append(amp * env * v * 0.5)
    _mix(buf, start, out, wrap)


def bass(buf, start, freq, dur, amp=1.0, wrap=False):
    count = int((dur + 0.25) * RATE)
    out = []
    for i in range(count):
        t = i / RATE
        env = min(1.0, t / 0.02) * (0.75 + 0.25 * math.exp(-4 * t))
        if t > dur:
            env *= max(0.0, 1 - (t - dur) / 0.25)
        out.append(amp * env * (math.sin(TAU * freq * t) + 0.25 * math.sin(TAU * 2 * freq * t)))
    _mix(buf, start, out, wrap)


def pluck(buf, start, freq, dur, amp=1.0, bright=8, decay=4.0):
    """Bright plucked/brassy tone for fanfares: harmonics fading faster the higher they are."""
    count = int(dur * RATE)
    out = []
    bright = max(1, min(bright, int(NYQUIST / freq)))
    for i in range(count):
        t = i / RATE
        attack = min(1.0, t / 0.004)
        v = 0.0
        for h in range(1, bright + 1):
            v += math.exp(-decay * h * 0.5 * t) * math.sin(TAU * freq * h * t) / h
        out.append(amp * attack * v)
    _mix(buf, start, out, False)


def tick(buf, start, amp=1.0, freq=2600, wrap=False, rng=None):
    """Soft clock tick: a damped high sine with a little noise."""
    count = int(0.03 * RATE)
    out = []
    for i in range(count):
        t = i / RATE
        env = math.exp(-180 * t)
        out.append(amp * env * (math.sin(TAU * freq * t) * 0.7 + (rng.uniform(-1, 1) if rng else 0) * 0.3))
    _mix(buf, start, out, wrap)


# --- processing ------------------------------------------------------------------------------------------------

def lowpass(buf, cutoff, circular=False):
    """One-pole low-pass; circular runs a lap first so the state at the start equals the state at the end."""
    a = math.exp(-TAU * cutoff / RATE)
    y = 0.0
    if circular:
        for v in buf:
            y = (1 - a) * v + a * y
    out = []
    for v in buf:
        y = (1 - a) * v + a * y
        out.append(y)
    return out


def circular_echo(buf, delay, feedback, taps=5):
    n = len(buf)
    d = int(round(delay * RATE))
    out = list(buf)
    gain = 1.0
    for k in range(1, taps + 1):
        gain *= feedback
        shift = (k * d) % n
        for i in range(n):
            out[i] += gain * buf[i - shift]
    return out


def fade(buf, fade_in=0.004, fade_out=0.02):
    n = len(buf)
    fi, fo = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(min(fi, n)):
        buf[i] *= i / fi
    for i in range(min(fo, n)):
        buf[n - 1 - i] *= i / fo
    return buf


def normalise(buf, peak=0.89):
    top = max(abs(v) for v in buf) or 1.0
    return [v * peak / top for v in buf]


def write(name, buf):
    path = os.path.join(repo_root(), "assets", "sound", f"{name}.wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in buf)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    return path


# --- the sounds ------------------------------------------------------------------------------------------------

def btn_click(rng):
    buf = silence(0.07)
    bell(buf, 0, 1250, 0.07, 1.0, partials=((1, 1.0, 70.0), (2.3, 0.3, 120.0)))
    for i in range(int(0.004 * RATE)):
        buf[i] += rng.uniform(-1, 1) * 0.25 * (1 - i / (0.004 * RATE))
    return fade(lowpass(buf, 5000), 0.001, 0.015)


def cancel(rng):
    buf = silence(0.42)
    for start, note in ((0.0, "E4"), (0.14, "B3")):
        pluck(buf, start, hz(note), 0.28, 0.8, bright=4, decay=9.0)
    return fade(lowpass(buf, 2400), 0.002, 0.05)


def play_tap(rng):
    buf = silence(0.14)
    phase = 0.0
    for i in range(len(buf)):
        t = i / RATE
        f = 380 + 620 * math.exp(-t * 45)
        phase += TAU * f / RATE
        buf[i] = math.exp(-t * 30) * math.sin(phase) * min(1.0, t / 0.0015)
    return fade(buf, 0.001, 0.03)


def scene_switch(rng):
    """Whoosh: noise through a resonant band-pass whose centre sweeps up and back down."""
    dur = 0.55
    buf = silence(dur)
    low = band = 0.0
    for i in range(len(buf)):
        t = i / dur / RATE
        centre = 250 + 1500 * math.sin(math.pi * t) ** 2
        f = 2 * math.sin(math.pi * centre / RATE)
        q = 0.8
        x = rng.uniform(-1, 1)
        high = x - low - q * band
        band += f * high
        low += f * band
        buf[i] = band * math.sin(math.pi * t) ** 1.5
    # Two more poles of low-pass take the hiss off the top, leaving air rather than static.
    return fade(lowpass(lowpass(buf, 2000), 2000), 0.01, 0.05)


def stage_clear(rng):
    buf = silence(1.6)
    for i, note in enumerate(("C5", "E5", "G5", "C6")):
        pluck(buf, i * 0.085, hz(note), 0.5, 0.7, bright=7, decay=6.0)
    for note in ("C5", "E5", "G5", "C6", "E6"):
        pluck(buf, 0.36, hz(note), 1.24, 0.45, bright=6, decay=2.2)
        bell(buf, 0.36, hz(note) * 2, 1.2, 0.12)
    for _ in range(10):
        bell(buf, 0.4 + rng.uniform(0, 0.7), hz(rng.choice(("C7", "E7", "G7"))), 0.4, 0.05)
    return fade(buf, 0.002, 0.25)


def stage_failure(rng):
    buf = silence(1.25)
    for start, note, dur in ((0.0, "A4", 0.3), (0.22, "F4", 0.3), (0.44, "D4", 0.3), (0.66, "C#4", 0.58)):
        count = int(dur * RATE)
        tone = []
        f0 = hz(note)
        phase = 0.0
        for i in range(count):
            t = i / RATE
            # A soft, muted horn that droops a little on the last note.
            f = f0 * (1 - 0.03 * max(0.0, t - 0.15) if note == "C#4" else 1)
            phase += TAU * f / RATE
            env = min(1.0, t / 0.02) * math.exp(-2.2 * t)
            tone.append(env * sum(math.sin(phase * h) / (h * h) for h in range(1, 6)) * 0.8)
        _mix(buf, start, tone, False)
    return fade(lowpass(buf, 1800), 0.002, 0.2)


def warp(rng):
    dur = 1.5
    buf = silence(dur)
    voices = [(1.0, 0.0), (1.007, 1.1), (1.5, 2.3), (2.01, 0.7)]
    phases = [0.0] * len(voices)
    for i in range(len(buf)):
        t = i / RATE
        u = t / dur
        base = 180 * (2000 / 180) ** u
        env = math.sin(math.pi * u) ** 0.8
        trem = 0.75 + 0.25 * math.sin(TAU * (6 + 10 * u) * t)
        v = 0.0
        for k, (ratio, off) in enumerate(voices):
            phases[k] += TAU * base * ratio / RATE
            v += math.sin(phases[k] + off) / (k + 1)
        buf[i] = v * env * trem
    for _ in range(24):
        bell(buf, rng.uniform(0.3, 1.3), rng.uniform(2000, 5000), 0.2, 0.08)
    return fade(buf, 0.01, 0.1)


BPM = 80
BEAT = 60 / BPM
CHORDS = [("A2", ("A3", "C4", "E4")), ("F2", ("F3", "A3", "C4")), ("D2", ("D3", "F3", "A3")), ("E2", ("E3", "G#3", "B3")),
          ("A2", ("A3", "C4", "E4")), ("C3", ("G3", "C4", "E4")), ("D2", ("F3", "A3", "D4")), ("E2", ("E3", "G#3", "D4"))]
# Music-box line, one bar a row, as (beat, note, beats).
MELODY = [
    [(0, "E5", 1), (1, "A5", 1), (2, "C6", 1.5), (3.5, "B5", 0.5)],
    [(0, "A5", 1.5), (1.5, "F5", 0.5), (2, "C5", 2)],
    [(0.5, "D5", 0.5), (1, "F5", 1), (2, "A5", 1), (3, "G5", 1)],
    [(0, "G#5", 1.5), (1.5, "B5", 0.5), (2, "E5", 2)],
    [(0, "E5", 1), (1, "A5", 1), (2, "E6", 1.5), (3.5, "D6", 0.5)],
    [(0, "C6", 1), (1, "B5", 0.5), (1.5, "A5", 0.5), (2, "G5", 2)],
    [(0, "F5", 1), (1, "A5", 1), (2, "D6", 1), (3, "C6", 0.5), (3.5, "B5", 0.5)],
    [(0, "B5", 1.5), (1.5, "G#5", 0.5), (2, "E5", 1), (3, "B4", 1)],
]


def bgk_music(rng):
    bars = len(CHORDS)
    bar = 4 * BEAT
    length = bars * bar
    pads, box, low, ticks = silence(length), silence(length), silence(length), silence(length)
    for b, (root, chord) in enumerate(CHORDS):
        t0 = b * bar
        for note in chord:
            pad(pads, t0, hz(note), bar, 0.22, wrap=True)
        bass(low, t0, hz(root), bar * 0.5 - 0.05, 0.6, wrap=True)
        bass(low, t0 + bar * 0.5, hz(root) * (1.5 if b % 2 else 1.0), bar * 0.5 - 0.05, 0.45, wrap=True)
        for beat, note, beats in MELODY[b]:
            bell(box, t0 + beat * BEAT, hz(note), max(1.2, beats * BEAT + 0.8), 0.55, wrap=True)
        for beat in range(4):
            tick(ticks, t0 + beat * BEAT, 0.10 if beat % 2 == 0 else 0.06, 2400 if beat % 2 == 0 else 2000, wrap=True, rng=rng)
    pads = lowpass(pads, 1400, circular=True)
    box = circular_echo(box, BEAT * 0.75, 0.33)
    mix = [p + m * 0.8 + l * 0.55 + k * 2 for p, m, l, k in zip(pads, box, low, ticks)]
    return normalise(mix, 0.8)


SOUNDS = [("btn_click", btn_click), ("cancel", cancel), ("play_tap", play_tap), ("scene_switch", scene_switch),
          ("stage_clear", stage_clear), ("stage_failure", stage_failure), ("warp", warp), ("bgk_music", bgk_music)]


def main():
    for i, (name, make) in enumerate(SOUNDS):
        buf = make(random.Random(1000 + i))
        if name != "bgk_music":
            buf = normalise(buf)
        path = write(name, buf)
        print(f"{name}: {len(buf) / RATE:.2f} s, {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
