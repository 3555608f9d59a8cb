#!/usr/bin/env python3
"""Synthesises the game's ten feedback sounds into assets/sounds/.

Standard library only. Every sound has its own fixed seed, so a rerun writes the same files.
Usage: python3 tools/sounds/generate_sounds.py [output_dir]
"""

import math
import os
import random
import struct
import sys
import wave

SR = 44100
TWO_PI = 2.0 * math.pi


# ---- small signal toolkit ------------------------------------------------------------------

def samples(seconds):
    return int(round(seconds * SR))


def zeros(n):
    return [0.0] * n


def white(n, rng):
    return [rng.random() * 2.0 - 1.0 for _ in range(n)]


def mix_into(dst, src, start=0.0, gain=1.0):
    offset = samples(start)
    for i, v in enumerate(src):
        j = offset + i
        if 0 <= j < len(dst):
            dst[j] += v * gain
    return dst


def mul(x, env):
    return [a * b for a, b in zip(x, env)]


def env_decay(n, tau, attack=0.0005, delay=0.0):
    """Linear attack, then exponential decay; attack keeps transients click-free."""
    out = zeros(n)
    a = max(1, samples(attack))
    d = samples(delay)
    for i in range(d, n):
        k = i - d
        rise = min(1.0, (k + 1) / a)
        out[i] = rise * math.exp(-(k / SR) / tau)
    return out


def env_bell(n, centre, width):
    return [math.exp(-(((i / SR) - centre) / width) ** 2) for i in range(n)]


def _coeffs(kind, freq, q):
    freq = min(max(freq, 10.0), SR * 0.45)
    w0 = TWO_PI * freq / SR
    c, s = math.cos(w0), math.sin(w0)
    alpha = s / (2.0 * q)
    if kind == "lp":
        b0, b1, b2 = (1 - c) / 2, 1 - c, (1 - c) / 2
    elif kind == "hp":
        b0, b1, b2 = (1 + c) / 2, -(1 + c), (1 + c) / 2
    else:  # band pass, 0 dB at the centre
        b0, b1, b2 = alpha, 0.0, -alpha
    a0, a1, a2 = 1 + alpha, -2 * c, 1 - alpha
    return b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0


def biquad(x, kind, freq, q=0.707):
    """RBJ biquad; freq may be a function of time in seconds for sweeps."""
    sweep = callable(freq)
    co = None if sweep else _coeffs(kind, freq, q)
    x1 = x2 = y1 = y2 = 0.0
    out = zeros(len(x))
    for i, v in enumerate(x):
        if sweep and (i & 15) == 0:
            co = _coeffs(kind, freq(i / SR), q)
        b0, b1, b2, a1, a2 = co
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out[i] = y
    return out


def modes(n, partials, rng, attack=0.0004):
    """Sum of exponentially decaying sinusoids: (frequency, amplitude, decay time)."""
    out = zeros(n)
    a = max(1, samples(attack))
    for freq, amp, tau in partials:
        if freq >= SR * 0.45:
            continue
        phase = rng.random() * 0.2
        w = TWO_PI * freq / SR
        limit = min(n, samples(tau * 9.0))
        for i in range(limit):
            out[i] += amp * min(1.0, (i + 1) / a) * math.exp(-(i / SR) / tau) * math.sin(w * i + phase)
    return out


def chirp(n, f_start, f_end, curve=1.0):
    """Sine gliding from f_start to f_end over n samples (phase-continuous)."""
    out = zeros(n)
    phase = 0.0
    for i in range(n):
        t = (i / max(1, n - 1)) ** curve
        phase += TWO_PI * (f_start + (f_end - f_start) * t) / SR
        out[i] = math.sin(phase)
    return out


def resonator_cascade(x, formants, bandwidths):
    """Klatt-style cascade of two-pole resonators; formants are functions of time."""
    out = list(x)
    for ff, bw in zip(formants, bandwidths):
        y1 = y2 = 0.0
        c = -math.exp(-TWO_PI * bw / SR)
        r = math.exp(-math.pi * bw / SR)
        res = zeros(len(out))
        b = a = 0.0
        for i, v in enumerate(out):
            if (i & 15) == 0:
                b = 2 * r * math.cos(TWO_PI * ff(i / SR) / SR)
                a = 1 - b - c
            y = a * v + b * y1 + c * y2
            y2, y1 = y1, y
            res[i] = y
        out = res
    return out


def soft_clip(x, drive=1.0):
    k = math.tanh(drive)
    return [math.tanh(v * drive) / k for v in x]


def finish(x, fade_in=0.0015, fade_out=0.02, peak=0.891):
    """DC block, raised-cosine edges, normalise to -1 dBFS peak."""
    x = biquad(x, "hp", 25.0, 0.707)
    n = len(x)
    fi, fo = max(1, samples(fade_in)), max(1, samples(fade_out))
    for i in range(min(fi, n)):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(min(fo, n)):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    m = max(abs(v) for v in x) or 1.0
    return [v * peak / m for v in x]


def write_wav(path, x):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        frames = bytearray()
        for v in x:
            frames += struct.pack("<h", max(-32767, min(32767, int(round(v * 32767.0)))))
        w.writeframes(bytes(frames))


def lerp(a, b, t):
    return a + (b - a) * t


def smoothstep(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


# ---- the sounds ----------------------------------------------------------------------------

def knife_whoosh():
    """A blade cutting the air: band-passed noise sweeping up and back down as it passes."""
    rng = random.Random(1101)
    dur = 0.36
    n = samples(dur)
    body = biquad(white(n, rng), "bp", lambda t: 450 + 2300 * math.sin(math.pi * min(1.0, t / dur)) ** 2, 1.8)
    air = biquad(white(n, rng), "bp", lambda t: 1800 + 4200 * math.sin(math.pi * min(1.0, t / dur)) ** 3, 2.5)
    rumble = biquad(white(n, rng), "lp", 260.0, 0.9)
    out = zeros(n)
    mix_into(out, mul(body, env_bell(n, 0.55 * dur, 0.17 * dur)), gain=1.0)
    mix_into(out, mul(air, env_bell(n, 0.6 * dur, 0.11 * dur)), gain=0.45)
    mix_into(out, mul(rumble, env_bell(n, 0.5 * dur, 0.2 * dur)), gain=0.35)
    return finish(out, fade_in=0.01, fade_out=0.04)


def knife_wood():
    """The point biting into the tabletop: a hard tick, short wooden knock and a faint blade ring."""
    rng = random.Random(1102)
    n = samples(0.3)
    out = zeros(n)
    tick = biquad(white(samples(0.01), rng), "hp", 2500.0)
    mix_into(out, mul(tick, env_decay(len(tick), 0.0012, attack=0.0002)), gain=0.9)
    wood = modes(n, [(205, 1.0, 0.032), (468, 0.75, 0.024), (826, 0.55, 0.017), (1318, 0.38, 0.012),
                     (2090, 0.22, 0.008), (3050, 0.12, 0.005)], rng)
    mix_into(out, wood, gain=0.9)
    knock = biquad(white(n, rng), "bp", 650.0, 1.2)
    mix_into(out, mul(knock, env_decay(n, 0.012, attack=0.0005)), gain=0.8)
    blade = modes(n, [(2930, 0.10, 0.11), (2944, 0.08, 0.11), (4870, 0.07, 0.08), (7230, 0.04, 0.05)], rng)
    mix_into(out, blade, start=0.001, gain=1.0)
    return finish(soft_clip(out, 1.2), fade_in=0.0008, fade_out=0.05)


def hammer_wood():
    """A hammer head on the table: a low thump, a longer wooden body and the props rattling once."""
    rng = random.Random(1103)
    n = samples(0.42)
    out = zeros(n)
    thump = mul(chirp(samples(0.3), 150, 62, 0.4), env_decay(samples(0.3), 0.06, attack=0.001))
    mix_into(out, thump, gain=1.0)
    wood = modes(n, [(112, 0.9, 0.09), (258, 0.85, 0.065), (447, 0.6, 0.045), (712, 0.42, 0.03),
                     (1093, 0.26, 0.02), (1655, 0.15, 0.012)], rng, attack=0.0008)
    mix_into(out, wood, gain=0.8)
    crack = biquad(white(samples(0.05), rng), "lp", 3200.0)
    mix_into(out, mul(crack, env_decay(samples(0.05), 0.003, attack=0.0003)), gain=0.9)
    for start, gain in ((0.072, 0.14), (0.118, 0.07)):
        tap = modes(samples(0.06), [(980 + rng.random() * 300, 1.0, 0.008), (2400, 0.5, 0.005)], rng)
        mix_into(out, tap, start=start, gain=gain)
    return finish(soft_clip(out, 1.4), fade_in=0.001, fade_out=0.06)


def knife_flesh():
    """A blade going into flesh: a short slicing hiss into a wet, falling squelch."""
    rng = random.Random(1104)
    n = samples(0.34)
    out = zeros(n)
    slice_n = samples(0.06)
    slice_ = biquad(white(slice_n, rng), "bp", lambda t: 3200 - 20000 * t, 2.0)
    mix_into(out, mul(slice_, env_decay(slice_n, 0.015, attack=0.002)), gain=0.55)
    wet = biquad(white(n, rng), "lp", lambda t: 1100 * math.exp(-t / 0.09) + 280, 6.0)
    wobble = [1.0 + 0.45 * math.sin(TWO_PI * 23 * i / SR + 1.3) for i in range(n)]
    mix_into(out, mul(mul(wet, wobble), env_decay(n, 0.055, attack=0.004, delay=0.004)), gain=0.9)
    thud = mul(chirp(samples(0.15), 110, 60, 0.5), env_decay(samples(0.15), 0.035, attack=0.001))
    mix_into(out, thud, gain=0.5)
    for k in range(5):
        t0 = 0.03 + rng.random() * 0.14
        blip_n = samples(0.05)
        f = 500 + rng.random() * 700
        blip = mul(chirp(blip_n, f, f * 1.6), env_decay(blip_n, 0.006, attack=0.001))
        mix_into(out, blip, start=t0, gain=0.12 * (1.0 - k * 0.12))
    return finish(out, fade_in=0.001, fade_out=0.05)


def hammer_flesh():
    """A hammer on the hand: a heavy dull thud with a squash of flesh under it."""
    rng = random.Random(1105)
    n = samples(0.4)
    out = zeros(n)
    thud = mul(chirp(samples(0.35), 95, 44, 0.5), env_decay(samples(0.35), 0.085, attack=0.0015))
    mix_into(out, thud, gain=1.0)
    body = biquad(white(n, rng), "lp", 420.0, 1.1)
    mix_into(out, mul(body, env_decay(n, 0.03, attack=0.001)), gain=1.4)
    squash = biquad(white(n, rng), "lp", lambda t: 800 * math.exp(-t / 0.07) + 220, 5.0)
    mix_into(out, mul(squash, env_decay(n, 0.07, attack=0.006, delay=0.006)), gain=0.7)
    knock = modes(n, [(310, 0.5, 0.018), (540, 0.3, 0.012)], rng)
    mix_into(out, knock, gain=0.5)
    return finish(soft_clip(out, 1.6), fade_in=0.001, fade_out=0.06)


def food_splat():
    """Soft food bursting: a wet slap, then droplets landing around it."""
    rng = random.Random(1106)
    n = samples(0.46)
    out = zeros(n)
    slap = biquad(white(n, rng), "bp", 900.0, 0.8)
    mix_into(out, mul(slap, env_decay(n, 0.04, attack=0.002)), gain=1.0)
    low = biquad(white(n, rng), "lp", 260.0, 1.0)
    mix_into(out, mul(low, env_decay(n, 0.05, attack=0.002)), gain=1.5)
    wet = biquad(white(n, rng), "lp", lambda t: 1900 * math.exp(-t / 0.06) + 450, 7.0)
    mix_into(out, mul(wet, env_decay(n, 0.06, attack=0.003, delay=0.003)), gain=0.6)
    for _ in range(16):
        t0 = 0.025 + (rng.random() ** 1.6) * 0.34
        blip_n = samples(0.06)
        f = 900 + rng.random() * 2400
        blip = mul(chirp(blip_n, f, f * (1.5 + rng.random()), 0.6), env_decay(blip_n, 0.007, attack=0.0008))
        mix_into(out, blip, start=t0, gain=(0.05 + 0.1 * rng.random()) * math.exp(-t0 / 0.2))
    return finish(out, fade_in=0.001, fade_out=0.06)


def glass_break():
    """A thin glass bulb shattering: a bright crack, then a shower of tinkling shards."""
    rng = random.Random(1107)
    dur = 0.8
    n = samples(dur)
    out = zeros(n)
    crack = biquad(white(n, rng), "hp", 1500.0)
    mix_into(out, mul(crack, env_decay(n, 0.012, attack=0.0003)), gain=1.0)
    crash = biquad(white(n, rng), "hp", 3500.0)
    mix_into(out, mul(crash, env_decay(n, 0.11, attack=0.002)), gain=0.35)
    pop = mul(chirp(samples(0.05), 260, 140), env_decay(samples(0.05), 0.01, attack=0.0005))
    mix_into(out, pop, gain=0.35)
    for _ in range(70):
        t0 = min(dur - 0.1, -math.log(1.0 - rng.random() * 0.995) * 0.11)
        base = 2100 + rng.random() * 4200
        tau = 0.015 + rng.random() * 0.06
        shard_n = samples(tau * 8)
        shard = modes(shard_n, [(base, 1.0, tau), (base * (1.5 + rng.random() * 0.25), 0.6, tau * 0.7),
                                (base * (2.3 + rng.random() * 0.5), 0.35, tau * 0.5)], rng, attack=0.0002)
        mix_into(out, shard, start=t0, gain=(0.08 + 0.12 * rng.random()) * math.exp(-t0 / 0.3))
    return finish(out, fade_in=0.0005, fade_out=0.08)


def nail_metal():
    """A hammer ringing on a steel nail head, with the dull push of the nail into wood."""
    rng = random.Random(1108)
    n = samples(0.55)
    out = zeros(n)
    click = biquad(white(samples(0.008), rng), "hp", 4000.0)
    mix_into(out, mul(click, env_decay(len(click), 0.0008, attack=0.0001)), gain=0.8)
    f1 = 1640.0
    ring = modes(n, [(f1, 1.0, 0.22), (f1 * 1.004, 0.7, 0.22), (f1 * 2.756, 0.55, 0.13),
                     (f1 * 5.404, 0.32, 0.07), (f1 * 8.933, 0.15, 0.035), (3870, 0.2, 0.05)], rng,
                 attack=0.0002)
    mix_into(out, ring, gain=0.8)
    wood = modes(n, [(185, 0.6, 0.03), (395, 0.45, 0.02), (690, 0.25, 0.012)], rng)
    mix_into(out, wood, gain=0.6)
    return finish(soft_clip(out, 1.1), fade_in=0.0005, fade_out=0.08)


def hurt_voice(seed, f0_points, formant_a, formant_u, ch_centre, dur):
    """A pained "ouch": glottal source through gliding formants (a -> u), then a "ch" burst."""
    rng = random.Random(seed)
    n = samples(dur)
    vowel_end = dur - 0.15

    def f0_at(t):
        for (t0, v0), (t1, v1) in zip(f0_points, f0_points[1:]):
            if t <= t1:
                return lerp(v0, v1, smoothstep((t - t0) / (t1 - t0)))
        return f0_points[-1][1]

    # Glottal pulses with -12 dB per octave harmonics; jitter and vibrato keep it from sounding synthetic.
    src = zeros(n)
    phase = 0.0
    jitter = 0.0
    for i in range(n):
        t = i / SR
        if (i % 64) == 0:
            jitter = 0.97 * jitter + (rng.random() - 0.5) * 0.02
        f0 = f0_at(t) * (1.0 + 0.012 * math.sin(TWO_PI * 5.6 * t) + jitter)
        phase += TWO_PI * f0 / SR
        v = 0.0
        k = 1
        while k * f0 < 8000.0:
            v += math.sin(k * phase) / (k * k)
            k += 1
        src[i] = v
    breath = biquad(white(n, rng), "hp", 900.0)
    for i in range(n):
        src[i] += breath[i] * 0.08 * (0.6 + 0.4 * math.sin(TWO_PI * f0_at(i / SR) * i / SR))

    def glide(a, u):
        return lambda t: lerp(a, u, smoothstep((t - 0.05) / (vowel_end - 0.08)))

    formants = [glide(a, u) for a, u in zip(formant_a, formant_u)]
    voiced = resonator_cascade(src, formants, [90.0, 110.0, 160.0, 250.0])
    voiced = [voiced[i] - voiced[i - 1] if i else 0.0 for i in range(n)]  # lip radiation
    amp = zeros(n)
    for i in range(n):
        t = i / SR
        rise = smoothstep(t / 0.035)
        fall = 1.0 - smoothstep((t - (vowel_end - 0.12)) / 0.12)
        amp[i] = rise * fall * (1.0 + 0.25 * math.exp(-((t - 0.09) / 0.06) ** 2))
    out = mul(voiced, amp)
    peak = max(abs(v) for v in out) or 1.0
    out = [v / peak for v in out]

    gasp_n = samples(0.06)
    gasp = biquad(white(gasp_n, rng), "bp", formant_a[1], 1.5)
    mix_into(out, mul(gasp, env_bell(gasp_n, 0.02, 0.015)), gain=0.12)

    ch_n = samples(0.11)
    ch = biquad(biquad(white(ch_n, rng), "bp", ch_centre, 1.6), "lp", ch_centre * 2.2, 0.707)
    ch_env = [smoothstep(i / samples(0.012)) * math.exp(-(i / SR) / 0.035) for i in range(ch_n)]
    mix_into(out, mul(ch, ch_env), start=vowel_end + 0.02, gain=0.3)
    return finish(out, fade_in=0.004, fade_out=0.03)


def hurt_male():
    return hurt_voice(1109, [(0.0, 150), (0.07, 215), (0.2, 180), (0.42, 118)],
                      [720, 1100, 2450, 3400], [430, 900, 2250, 3300], 3000.0, 0.6)


def hurt_female():
    return hurt_voice(1110, [(0.0, 300), (0.06, 430), (0.18, 370), (0.38, 250)],
                      [860, 1250, 2850, 3900], [480, 1050, 2700, 3800], 3600.0, 0.55)


SOUNDS = {
    "knife_whoosh": knife_whoosh,
    "knife_wood": knife_wood,
    "hammer_wood": hammer_wood,
    "knife_flesh": knife_flesh,
    "hammer_flesh": hammer_flesh,
    "food_splat": food_splat,
    "glass_break": glass_break,
    "nail_metal": nail_metal,
    "hurt_male": hurt_male,
    "hurt_female": hurt_female,
}


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    for name, make in SOUNDS.items():
        path = os.path.join(out_dir, name + ".wav")
        write_wav(path, make())
        print(path)


if __name__ == "__main__":
    main()
