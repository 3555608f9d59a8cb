"""Minimal PNG writing and procedural noise, so the generators need nothing but Python."""
import math
import random
import struct
import zlib


def write_png(path, width, height, pixels):
    """pixels: bytearray of width * height * 4 (RGBA, rows top to bottom)."""
    raw = bytearray()
    stride = width * 4
    for y in range(height):
        raw.append(0)
        raw += pixels[y * stride:(y + 1) * stride]

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


class ValueNoise:
    """Tileable 2D value noise; sampling x over 0..period (and y over 0..period_y) tiles."""

    def __init__(self, seed, period, period_y=None):
        rng = random.Random(seed)
        self.px = period
        self.py = period_y or period
        self.values = [rng.random() for _ in range(self.px * self.py)]

    def sample(self, x, y):
        px, py = self.px, self.py
        x0 = math.floor(x)
        y0 = math.floor(y)
        fx = x - x0
        fy = y - y0
        fx = fx * fx * (3 - 2 * fx)
        fy = fy * fy * (3 - 2 * fy)
        v = self.values
        a = v[(y0 % py) * px + (x0 % px)]
        b = v[(y0 % py) * px + ((x0 + 1) % px)]
        c = v[((y0 + 1) % py) * px + (x0 % px)]
        d = v[((y0 + 1) % py) * px + ((x0 + 1) % px)]
        top = a + (b - a) * fx
        bottom = c + (d - c) * fx
        return top + (bottom - top) * fy


def fbm(noises, x, y):
    total = 0.0
    amplitude = 0.5
    norm = 0.0
    for i, n in enumerate(noises):
        scale = 2 ** i
        total += amplitude * n.sample(x * scale, y * scale)
        norm += amplitude
        amplitude *= 0.5
    return total / norm


def clamp01(v):
    return 0.0 if v < 0 else (1.0 if v > 1 else v)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def to_byte(v):
    return int(round(clamp01(v) * 255))
