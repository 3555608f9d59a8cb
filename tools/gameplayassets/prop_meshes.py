"""The props' meshes: lathe profiles for what is turned or thrown (mugs, plates, bottles, jars, pots,
glasses), rounded boxes for what is cut or bound (books, boxes), and leaves. Written as OBJ, one group per
material where a prop has several; sizes are the props' own (placed at scale 1).

Run from the repository root: python3 tools/gameplayassets/prop_meshes.py
"""
import math
import os

from make_meshes import Obj

OUT = os.path.join("assets", "gameplay", "meshes", "props")


class Groups:
    """An OBJ with faces grouped by material slot, in the order the slots are first used."""

    def __init__(self):
        self.obj = Obj()
        self.marks = []

    def group(self, name):
        self.marks.append((name, len(self.obj.f)))

    def write(self, name, comment):
        self.obj.write_grouped(os.path.join(OUT, name), comment, self.marks, label_single=False)


def lathe(g, profile, segments=20, hard=()):
    """Turns a profile [(radius, y), ...] about the y axis. Normals are smooth along the profile except at
    the indices in `hard`, where the surface creases (a rim, a foot)."""
    pts = list(profile)
    n = len(pts)
    # Per-point normals from the neighbouring segments (perpendicular to the profile, pointing out).
    def seg_normal(a, b):
        dr, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dr, dy) or 1.0
        return (dy / length, -dr / length)

    rows = []  # (radius, y, nr, ny, v)
    total = sum(math.hypot(pts[k + 1][0] - pts[k][0], pts[k + 1][1] - pts[k][1]) for k in range(n - 1)) or 1.0
    v = 0.0
    for k in range(n):
        before = seg_normal(pts[k - 1], pts[k]) if k > 0 else None
        after = seg_normal(pts[k], pts[k + 1]) if k < n - 1 else None
        if k > 0:
            v += math.hypot(pts[k][0] - pts[k - 1][0], pts[k][1] - pts[k - 1][1]) / total
        if k in hard and before and after:
            rows.append((pts[k][0], pts[k][1], before[0], before[1], v))
            rows.append((pts[k][0], pts[k][1], after[0], after[1], v))
            continue
        nr = (before[0] if before else 0) + (after[0] if after else 0)
        ny = (before[1] if before else 0) + (after[1] if after else 0)
        rows.append((pts[k][0], pts[k][1], nr, ny, v))
    grid = []
    for r, y, nr, ny, vv in rows:
        ring = []
        for s in range(segments + 1):
            a = s / segments * 2 * math.pi
            c, sn = math.cos(a), math.sin(a)
            ring.append(g.obj.vertex((r * c, y, r * sn), (s / segments, vv), (nr * c, ny, nr * sn)))
        grid.append(ring)
    for k in range(len(rows) - 1):
        if rows[k][:2] == rows[k + 1][:2]:
            continue  # the two normals of a crease
        for s in range(segments):
            g.obj.quad(grid[k][s], grid[k][s + 1], grid[k + 1][s + 1], grid[k + 1][s])


def rounded_box(g, size, r, steps=3, centre=(0, 0, 0)):
    """A box of the given size whose edges and corners are rounded with radius r."""
    h = [size[i] / 2 - r for i in range(3)]
    # A sphere split into eight octants, each pushed out to its corner; the flat faces and the straight
    # edges are the quads between the octants.
    lat = [(-math.pi / 2 + math.pi / 2 * k / steps) for k in range(steps + 1)]
    lat = [x for x in lat] + [math.pi / 2 * k / steps for k in range(steps + 1)]
    lon = []
    for q in range(4):
        lon += [q * math.pi / 2 + math.pi / 2 * k / steps for k in range(steps + 1)]
    rows = []
    for i, b in enumerate(lat):
        sy = 1 if i > steps else -1
        row = []
        for j, a in enumerate(lon):
            q = j // (steps + 1)
            sx = 1 if q in (0, 3) else -1
            sz = 1 if q in (0, 1) else -1
            n = (math.cos(b) * math.cos(a), math.sin(b), math.cos(b) * math.sin(a))
            p = (centre[0] + sx * h[0] + r * n[0], centre[1] + sy * h[1] + r * n[1], centre[2] + sz * h[2] + r * n[2])
            row.append(g.obj.vertex(p, ((p[0] - centre[0]) / size[0] + 0.5, (p[2] - centre[2]) / size[2] + 0.5), n))
        rows.append(row)
    m = len(lon)
    for i in range(len(rows) - 1):
        for j in range(m):
            g.obj.quad(rows[i][j], rows[i][(j + 1) % m], rows[i + 1][(j + 1) % m], rows[i + 1][j])
    # The top and bottom faces between the four corners' poles.
    for row, ny in ((rows[-1], 1), (rows[0], -1)):
        corners = [row[q * (steps + 1)] for q in range(4)]
        o = g.obj
        ids = [o.vertex(o.v[c - 1], o.vt[c - 1], (0, ny, 0)) for c in corners]
        o.quad(*ids)


def leaf(g, base, yaw, tilt, length, width, bend=0.35, rows=6):
    """A leaf blade from its base, along yaw (degrees from +x about y), rising by tilt and drooping."""
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    ids = []
    for i in range(rows + 1):
        t = i / rows
        w = width * math.sin(math.pi * min(1.0, t * 1.05)) * (1 - 0.35 * t)
        along = length * t
        up = math.tan(math.radians(tilt)) * along - bend * length * t * t
        row = []
        for side in (-1, 0, 1):
            # A shallow V across the blade: the midrib low, the edges raised.
            lx, lz = along, side * w
            ly = up + abs(side) * w * 0.25
            p = (base[0] + lx * cy - lz * sy, base[1] + ly, base[2] + lx * sy + lz * cy)
            slope = math.tan(math.radians(tilt)) - 2 * bend * t
            n = (-slope * cy + side * 0.25 * sy, 1.0, -slope * sy - side * 0.25 * cy)
            row.append(g.obj.vertex(p, (t, 0.5 + side * 0.5), n))
        ids.append(row)
    for i in range(rows):
        for k in range(2):
            # Both faces: a leaf is seen from above and, drooping, from below.
            g.obj.quad(ids[i][k], ids[i][k + 1], ids[i + 1][k + 1], ids[i + 1][k])
            a, b, c, d = ids[i][k], ids[i][k + 1], ids[i + 1][k + 1], ids[i + 1][k]
            o = g.obj
            flip = [o.vertex(o.v[x - 1], o.vt[x - 1], tuple(-c_ for c_ in o.vn[x - 1])) for x in (a, b, c, d)]
            o.quad(*flip)


def arc(r0, y0, r1, y1, bulge, steps=4):
    """Points from (r0, y0) to (r1, y1) bowed outwards by bulge (a rounded rim or shoulder)."""
    out = []
    for k in range(1, steps + 1):
        t = k / steps
        r = r0 + (r1 - r0) * t + bulge * math.sin(math.pi * t)
        y = y0 + (y1 - y0) * t
        out.append((r, y))
    return out


def main():
    # Mug: a thrown cup with a foot, a rounded lip and a wall you can see into.
    g = Groups()
    g.group("glaze")
    outer = [(0.0, 0.0), (0.5, 0.0), (0.56, 0.03), (0.6, 0.12)] + arc(0.6, 0.12, 0.63, 1.5, 0.02, 5)
    lip = arc(0.63, 1.5, 0.55, 1.5, 0.04, 3)
    inner = [(0.54, 1.35), (0.53, 0.3), (0.4, 0.16), (0.0, 0.15)]
    lathe(g, outer + lip + inner, 22, hard=(1, 3))
    g.write("mug.obj", "mug, 1.26 across, 1.5 high, open at the top")

    # Plate: a wide shallow dish with a raised rim and a foot ring; the rim band glazed apart.
    g = Groups()
    # Profiles run from the axis under the foot outwards, up and back in over the top, so the normals
    # point out of the surface.
    g.group("plate")
    lathe(g, [(0.95, 0.09), (0.85, 0.07), (0.0, 0.07)], 24)
    g.group("rim")
    lathe(g, [(0.0, 0.0), (0.8, 0.0), (1.0, 0.03), (1.3, 0.12), (1.37, 0.18), (1.34, 0.2), (1.2, 0.16),
              (0.95, 0.09)], 24, hard=(1, 4))
    g.write("plate.obj", "plate, 2.74 across, 0.2 high, rim apart")

    # Sauce bottle: body, rounded shoulder, neck and a screw cap.
    g = Groups()
    g.group("body")
    lathe(g, [(0.0, 0.0), (0.36, 0.0), (0.42, 0.06), (0.43, 0.2), (0.43, 1.35)] + arc(0.43, 1.35, 0.16, 1.95, 0.1, 5) +
          [(0.15, 2.1)], 18, hard=(1,))
    g.group("cap")
    lathe(g, [(0.0, 2.05), (0.19, 2.05), (0.2, 2.1), (0.2, 2.38), (0.16, 2.45), (0.06, 2.55), (0.0, 2.56)], 14,
          hard=(1, 4))
    g.write("bottle.obj", "sauce bottle, 0.86 across, 2.56 high, cap apart")

    # Shaker jar: a glass with a rounded bottom edge, the salt or pepper inside, a domed steel cap.
    g = Groups()
    g.group("glass")
    lathe(g, [(0.0, 0.0), (0.27, 0.0)] + arc(0.27, 0.0, 0.33, 0.08, 0.02, 2) + [(0.33, 0.95), (0.31, 1.0)], 16,
          hard=(1,))
    g.group("fill")
    lathe(g, [(0.0, 0.03), (0.29, 0.03), (0.3, 0.62), (0.0, 0.66)], 14, hard=(1, 2))
    g.group("cap")
    lathe(g, [(0.31, 0.96), (0.345, 0.98), (0.35, 1.1)] + arc(0.35, 1.1, 0.0, 1.32, 0.08, 4), 16, hard=(2,))
    g.write("shaker.obj", "shaker jar, 0.7 across, 1.32 high: glass, fill, cap")

    # Tumbler: a tapered glass, thick at the base, and the juice in it.
    g = Groups()
    g.group("glass")
    lathe(g, [(0.0, 0.0), (0.4, 0.0), (0.43, 0.05), (0.5, 1.75), (0.48, 1.78), (0.44, 1.7), (0.38, 0.14),
              (0.0, 0.12)], 18, hard=(1, 3, 5))
    g.group("juice")
    lathe(g, [(0.0, 0.13), (0.385, 0.13), (0.42, 1.1), (0.0, 1.1)], 16, hard=(1, 2))
    g.write("tumbler.obj", "tumbler, 1.0 across, 1.78 high, with the juice")

    # Flower pot: terracotta with a rolled rim, the soil at the top.
    g = Groups()
    g.group("pot")
    lathe(g, [(0.0, 0.0), (0.42, 0.0), (0.46, 0.04), (0.6, 0.9), (0.68, 0.92), (0.7, 1.1), (0.64, 1.12),
              (0.58, 1.05)], 18, hard=(1, 3, 5))
    g.group("soil")
    lathe(g, [(0.58, 1.0), (0.3, 1.02), (0.0, 1.04)], 12)
    g.write("pot.obj", "flower pot, 1.4 across, 1.12 high, soil apart")

    # Candle: a dish holder with a lip and a thumb ring, and the wax with its melted top.
    g = Groups()
    g.group("holder")
    lathe(g, [(0.0, 0.0), (0.5, 0.0), (0.55, 0.05), (0.56, 0.14), (0.5, 0.16), (0.28, 0.1), (0.27, 0.22),
              (0.0, 0.22)], 20, hard=(1, 3, 5, 6))
    g.group("wax")
    lathe(g, [(0.0, 0.2), (0.25, 0.2), (0.25, 1.6), (0.23, 1.68), (0.15, 1.66), (0.05, 1.62), (0.0, 1.63)], 14,
          hard=(1,))
    g.write("candle.obj", "candle in its holder, 1.12 across, 1.68 high: holder, wax")

    # Tape measure case: a rounded drum.
    g = Groups()
    g.group("case")
    lathe(g, [(0.0, 0.0), (0.5, 0.0)] + arc(0.5, 0.0, 0.5, 0.6, 0.1, 6) + [(0.0, 0.6)], 20, hard=(1, 8))
    g.write("tape_case.obj", "tape measure case, 1.2 across, 0.6 high")

    # Screwdriver grip: fluted by facets, rounded at both ends, along y.
    g = Groups()
    g.group("grip")
    lathe(g, [(0.0, -0.75), (0.16, -0.74), (0.24, -0.66), (0.25, 0.45), (0.2, 0.66), (0.12, 0.75), (0.0, 0.76)], 8)
    g.write("grip.obj", "screwdriver grip, 0.5 across, 1.5 long along y, eight flutes")

    # Book: a bound cover with rounded edges, the page block set into it.
    for name, size in (("book_thin.obj", (2.4, 0.34, 3.2)), ("book_thick.obj", (2.4, 0.4, 3.2))):
        g = Groups()
        g.group("cover")
        rounded_box(g, size, 0.06)
        g.group("pages")
        w, h, d = size
        rounded_box(g, (w * 0.97, h * 0.8, d * 0.97), 0.02, 1, centre=(0.05, 0, 0))
        g.write(name, "book %.2f x %.2f x %.2f: cover, pages" % size)

    for name, size, r in (("toolbox_body.obj", (3.2, 1.3, 1.6), 0.1), ("toolbox_lid.obj", (3.25, 0.16, 1.65), 0.05),
                          ("napkin_side.obj", (1.5, 1.2, 0.06), 0.025), ("napkin_base.obj", (1.6, 0.2, 0.8), 0.06)):
        g = Groups()
        g.group("body")
        rounded_box(g, size, r)
        g.write(name, "rounded box %.2f x %.2f x %.2f" % size)

    # Leaves of the plant, rising from the soil and drooping.
    g = Groups()
    g.group("leaf")
    for k in range(9):
        yaw = k * 137.5
        ring = k % 3
        leaf(g, (0.0, 1.0, 0.0), yaw, 62 - ring * 14, 0.9 + 0.12 * ring, 0.2 + 0.03 * ring, bend=0.45)
    g.write("leaves.obj", "nine leaves rising from y 1 and drooping, both faces")


if __name__ == "__main__":
    main()
