"""Procedural textures for the weapon materials, written as RGBA PNG with the standard library only.
Each texture has its own fixed seed, so every run writes the same bytes."""

import math
import random
import struct
import zlib


def write_png(path, width, height, pixels):
    """pixels: rows top to bottom, each a list of (r, g, b, a) floats 0..1."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((_byte(r), _byte(g), _byte(b), _byte(a)))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def _byte(v):
    return max(0, min(255, int(round(v * 255))))


class Noise:
    """Tileable value noise on a grid of the given period."""

    def __init__(self, seed, period):
        rnd = random.Random(seed)
        self.period = period
        self.grid = [[rnd.random() for _ in range(period)] for _ in range(period)]

    def at(self, x, y):
        p = self.period
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        g = self.grid
        a = g[y0 % p][x0 % p]
        b = g[y0 % p][(x0 + 1) % p]
        c = g[(y0 + 1) % p][x0 % p]
        d = g[(y0 + 1) % p][(x0 + 1) % p]
        return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy

    def fbm(self, x, y, octaves=4):
        total, amp, norm = 0.0, 0.5, 0.0
        for o in range(octaves):
            s = 2 ** o
            total += self.at(x * s, y * s) * amp
            norm += amp
            amp *= 0.5
        return total / norm


def brushed_metal(path, size=128):
    """Fine streaks along the blade (texture v), mid grey: the material's base colour tints it."""
    rnd = random.Random(11)
    streak = [0.9 + 0.1 * rnd.random() for _ in range(size)]
    n = Noise(12, 16)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            s = streak[x] * (0.94 + 0.06 * n.at(x / 8.0, y / 32.0))
            row.append((s, s, s, 1.0))
        rows.append(row)
    write_png(path, size, size, rows)


def damascus(path, size=256):
    """Folded-steel layers: fine light and dark lines that meander along the blade (texture v)."""
    n = Noise(21, 8)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u, v = x / size, y / size
            warp = n.fbm(u * 2, v * 2, 4) * 2.4 + 0.35 * math.sin(v * math.pi * 2 * 2 + u * 3)
            w = math.sin((u * 7.0 + warp) * math.pi * 2)
            t = (0.5 + 0.5 * w) ** 1.5
            c = 0.64 + 0.3 * t
            row.append((c, c * 0.995, c * 0.985, 1.0))
        rows.append(row)
    write_png(path, size, size, rows)


def wood(path, base, dark, seed, size=128, rings=7.0):
    """Grain running along the handle (texture v), with slow rings and fine pores."""
    n = Noise(seed, 16)
    rnd = random.Random(seed + 1)
    pores = [rnd.random() for _ in range(size)]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u, v = x / size, y / size
            wob = n.fbm(u * 2, v * 2, 3)
            g = 0.5 + 0.5 * math.sin((u * rings + wob * 3.0) * math.pi * 2)
            g = g ** 3
            fine = 0.85 + 0.15 * pores[x] * (0.7 + 0.3 * n.at(x / 4.0, y / 24.0))
            t = min(1.0, g * 0.8 + (1 - fine))
            row.append(tuple(lerp(base[i], dark[i], t) for i in range(3)) + (1.0,))
        rows.append(row)
    write_png(path, size, size, rows)


def leather_wrap(path, size=128):
    """A cord wound round the grip: diagonal bands with dark gaps."""
    n = Noise(31, 16)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u, v = x / size, y / size
            t = (v * 8 + u) % 1.0
            band = math.sin(t * math.pi) ** 0.6
            c = 0.18 + 0.62 * band * (0.85 + 0.15 * n.at(x / 6.0, y / 6.0))
            row.append((c, c * 0.66, c * 0.42, 1.0))
        rows.append(row)
    write_png(path, size, size, rows)


def rubber_grip(path, size=64):
    """Rings of raised ribs with a fine stipple."""
    rnd = random.Random(41)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            rib = 0.5 + 0.5 * math.cos((y / size) * 8 * math.pi * 2)
            c = 0.55 + 0.35 * rib + 0.1 * rnd.random()
            row.append((c, c, c, 1.0))
        rows.append(row)
    write_png(path, size, size, rows)


def carbon(path, size=64):
    """Twill weave: alternating tows catching the light."""
    rows = []
    tile = 8
    for y in range(size):
        row = []
        for x in range(size):
            cx, cy = x // tile, y // tile
            along_u = ((cx + cy) // 2) % 2 == 0
            f = (x % tile) / tile if along_u else (y % tile) / tile
            c = 0.35 + 0.5 * math.sin(f * math.pi) ** 2 * (1.0 if along_u else 0.75)
            row.append((c, c, c * 1.05, 1.0))
        rows.append(row)
    write_png(path, size, size, rows)


def blood_mask(path, width=64, height=128):
    """Where the blood may show on a blade whose v runs from its point (0) to its heel (1): solid
    near the point, ragged drips further up and a few drops."""
    rnd = random.Random(51)
    n = Noise(52, 8)
    drips = [0.32 + 0.22 * rnd.random() ** 2 for _ in range(width)]
    smooth = [sum(drips[(x + k) % width] for k in range(-2, 3)) / 5 for x in range(width)]
    drops = [(rnd.random(), 0.45 + 0.3 * rnd.random(), 0.02 + 0.025 * rnd.random()) for _ in range(9)]
    rows = []
    for y in range(height):
        row = []
        v = 1.0 - (y + 0.5) / height  # rows run top to bottom; v = 0 is the bottom row
        for x in range(width):
            u = (x + 0.5) / width
            reach = smooth[x] + 0.05 * n.at(u * 8, v * 4)
            m = 1.0 - smoothstep(reach - 0.06, reach, v)
            for du, dv, r in drops:
                d = math.hypot((u - du) * 0.5, v - dv)
                m = max(m, 1.0 - smoothstep(r * 0.6, r, d))
            m *= 0.75 + 0.25 * n.at(u * 16, v * 16)
            row.append((m, m, m, 1.0))
        rows.append(row)
    write_png(path, width, height, rows)


def lerp(a, b, t):
    return a + (b - a) * t


def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)
