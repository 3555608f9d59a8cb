"""A small anti-aliased vector rasteriser and PNG writer (Python standard library only).

Shapes are lists of closed contours in pixel coordinates (x right, y down). Coverage is exact
horizontally and sampled on several sub-scanlines vertically, which is plenty for flat UI art.
Pixels are kept premultiplied in floats and written as straight-alpha RGBA8.
"""

import math
import struct
import zlib


def _signed_area(contour):
    a = 0.0
    n = len(contour)
    for i in range(n):
        x0, y0 = contour[i]
        x1, y1 = contour[(i + 1) % n]
        a += x0 * y1 - x1 * y0
    return a * 0.5


def same_orientation(contours):
    """Turns every contour the same way, so a nonzero fill is their union."""
    out = []
    for c in contours:
        out.append(list(reversed(c)) if _signed_area(c) < 0 else list(c))
    return out


class Image:
    def __init__(self, width, height):
        self.w = width
        self.h = height
        self.px = [0.0] * (width * height * 4)

    # --- coverage -------------------------------------------------------------------------------

    def _rows(self, contours, rule, ss):
        edges = []
        for c in contours:
            n = len(c)
            for i in range(n):
                x0, y0 = c[i]
                x1, y1 = c[(i + 1) % n]
                if y0 == y1:
                    continue
                d = 1
                if y0 > y1:
                    x0, y0, x1, y1 = x1, y1, x0, y0
                    d = -1
                edges.append((y0, y1, x0, (x1 - x0) / (y1 - y0), d))
        if not edges:
            return
        ymin = max(0, int(math.floor(min(e[0] for e in edges))))
        ymax = min(self.h - 1, int(math.ceil(max(e[1] for e in edges))))
        edges.sort()
        w = self.w
        for py in range(ymin, ymax + 1):
            active = [e for e in edges if e[0] < py + 1 and e[1] > py]
            if not active:
                continue
            cov = [0.0] * (w + 2)
            diff = [0.0] * (w + 2)
            for s in range(ss):
                sy = py + (s + 0.5) / ss
                xs = [(e[2] + (sy - e[0]) * e[3], e[4]) for e in active if e[0] <= sy < e[1]]
                if not xs:
                    continue
                xs.sort()
                wind = 0
                start = 0.0
                for x, d in xs:
                    before = wind != 0 if rule == "nonzero" else (wind & 1) == 1
                    wind += d
                    after = wind != 0 if rule == "nonzero" else (wind & 1) == 1
                    if not before and after:
                        start = x
                    elif before and not after:
                        a = min(max(start, 0.0), float(w))
                        b = min(max(x, 0.0), float(w))
                        if b <= a:
                            continue
                        ia = int(a)
                        ib = int(b)
                        if ia == ib:
                            cov[ia] += b - a
                        else:
                            cov[ia] += ia + 1 - a
                            diff[ia + 1] += 1.0
                            diff[ib] -= 1.0
                            cov[ib] += b - ib
            run = 0.0
            inv = 1.0 / ss
            row = []
            for x in range(w):
                run += diff[x]
                c = (cov[x] + run) * inv
                if c > 1e-4:
                    row.append((x, min(c, 1.0)))
            yield py, row

    # --- painting -------------------------------------------------------------------------------

    def fill(self, contours, paint, rule="nonzero", ss=5, mode="over"):
        """paint: (r, g, b, a) in 0..1, or a function (x, y) -> (r, g, b, a) at pixel centres.
        mode "over" paints, "erase" cuts the shape out of what is there."""
        px = self.px
        w = self.w
        for py, row in self._rows(contours, rule, ss):
            for x, c in row:
                if callable(paint):
                    r, g, b, a = paint(x + 0.5, py + 0.5)
                else:
                    r, g, b, a = paint
                i = (py * w + x) * 4
                if mode == "erase":
                    k = 1.0 - c * a
                    px[i] *= k
                    px[i + 1] *= k
                    px[i + 2] *= k
                    px[i + 3] *= k
                    continue
                sa = a * c
                k = 1.0 - sa
                px[i] = r * sa + px[i] * k
                px[i + 1] = g * sa + px[i + 1] * k
                px[i + 2] = b * sa + px[i + 2] * k
                px[i + 3] = sa + px[i + 3] * k

    def alpha_at(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[(y * self.w + x) * 4 + 3]
        return 0.0

    def outlined(self, radius, color, steps=24):
        """A copy with an outline of `radius` pixels around everything drawn, in `color`."""
        out = Image(self.w, self.h)
        w, h = self.w, self.h
        alpha = [self.px[i * 4 + 3] for i in range(w * h)]
        grown = [0.0] * (w * h)
        offsets = [(0, 0)]
        for ring in (radius * 0.5, radius):
            for k in range(steps):
                t = 2 * math.pi * k / steps
                offsets.append((int(round(math.cos(t) * ring)), int(round(math.sin(t) * ring))))
        offsets = sorted(set(offsets))
        for y in range(h):
            for x in range(w):
                m = 0.0
                for dx, dy in offsets:
                    sx, sy = x + dx, y + dy
                    if 0 <= sx < w and 0 <= sy < h:
                        v = alpha[sy * w + sx]
                        if v > m:
                            m = v
                            if m >= 1.0:
                                break
                grown[y * w + x] = m
        r, g, b, a = color
        for i in range(w * h):
            sa = grown[i] * a
            out.px[i * 4] = r * sa
            out.px[i * 4 + 1] = g * sa
            out.px[i * 4 + 2] = b * sa
            out.px[i * 4 + 3] = sa
        out.draw_image(self, 0, 0)
        return out

    def draw_image(self, other, ox, oy):
        for y in range(other.h):
            ty = y + oy
            if not 0 <= ty < self.h:
                continue
            for x in range(other.w):
                tx = x + ox
                if not 0 <= tx < self.w:
                    continue
                j = (y * other.w + x) * 4
                sa = other.px[j + 3]
                if sa <= 0.0:
                    continue
                i = (ty * self.w + tx) * 4
                k = 1.0 - sa
                for c in range(3):
                    self.px[i + c] = other.px[j + c] + self.px[i + c] * k
                self.px[i + 3] = sa + self.px[i + 3] * k

    def bounds(self, threshold=0.02):
        xs, ys = [], []
        for y in range(self.h):
            for x in range(self.w):
                if self.px[(y * self.w + x) * 4 + 3] > threshold:
                    xs.append(x)
                    ys.append(y)
        if not xs:
            return 0, 0, 0, 0
        return min(xs), min(ys), max(xs) + 1, max(ys) + 1

    def cropped(self, x0, y0, x1, y1, pad=0):
        out = Image(x1 - x0 + 2 * pad, y1 - y0 + 2 * pad)
        out.draw_image(self, pad - x0, pad - y0)
        return out

    # --- output ---------------------------------------------------------------------------------

    def png_bytes(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                i = (y * self.w + x) * 4
                a = self.px[i + 3]
                if a <= 1e-6:
                    raw += b"\x00\x00\x00\x00"
                    continue
                inv = 1.0 / a
                for c in range(3):
                    raw.append(max(0, min(255, int(round(self.px[i + c] * inv * 255.0)))))
                raw.append(max(0, min(255, int(round(a * 255.0)))))

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.png_bytes())
