"""Generates the authored gameplay meshes as Wavefront OBJ (counter-clockwise faces, outward normals).

Run from the repository root: python3 tools/gameplayassets/make_meshes.py
"""
import math
import os

OUT = os.path.join("assets", "gameplay", "meshes")


class Obj:
    def __init__(self):
        self.v, self.vt, self.vn, self.f = [], [], [], []

    def vertex(self, p, uv, n):
        self.v.append(p)
        self.vt.append(uv)
        length = math.sqrt(sum(c * c for c in n)) or 1.0
        self.vn.append(tuple(c / length for c in n))
        return len(self.v)

    def tri(self, a, b, c):
        # Wound so the face points along its vertex normals; slivers at the poles are dropped.
        pa, pb, pc = self.v[a - 1], self.v[b - 1], self.v[c - 1]
        u = [pb[i] - pa[i] for i in range(3)]
        w = [pc[i] - pa[i] for i in range(3)]
        cross = (u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0])
        if sum(x * x for x in cross) < 1e-14:
            return
        normal = [self.vn[a - 1][i] + self.vn[b - 1][i] + self.vn[c - 1][i] for i in range(3)]
        if sum(cross[i] * normal[i] for i in range(3)) < 0:
            b, c = c, b
        self.f.append((a, b, c))

    def quad(self, a, b, c, d):
        self.tri(a, b, c)
        self.tri(a, c, d)

    def write_grouped(self, path, comment, groups, label_single=True):
        """Writes the mesh with a material group per (name, first face) mark, to four decimals."""
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write("# " + comment + "\n")
            for p in self.v:
                out.write("v %.4f %.4f %.4f\n" % p)
            for t in self.vt:
                out.write("vt %.4f %.4f\n" % t)
            for n in self.vn:
                out.write("vn %.4f %.4f %.4f\n" % n)
            ends = [start for _, start in groups[1:]] + [len(self.f)]
            for (group, start), end in zip(groups, ends):
                if label_single or len(groups) > 1:
                    out.write("usemtl %s\n" % group)
                for a, b, c in self.f[start:end]:
                    out.write("f %d/%d/%d %d/%d/%d %d/%d/%d\n" % (a, a, a, b, b, b, c, c, c))

    def write(self, name, comment):
        os.makedirs(OUT, exist_ok=True)
        with open(os.path.join(OUT, name), "w") as out:
            out.write("# " + comment + "\n")
            for p in self.v:
                out.write("v %.5f %.5f %.5f\n" % p)
            for t in self.vt:
                out.write("vt %.5f %.5f\n" % t)
            for n in self.vn:
                out.write("vn %.5f %.5f %.5f\n" % n)
            for a, b, c in self.f:
                out.write("f %d/%d/%d %d/%d/%d %d/%d/%d\n" % (a, a, a, b, b, b, c, c, c))


def grid(obj, rows, cols, point):
    """point(u, v) -> (position, normal); returns a surface of quads facing along the normals."""
    idx = []
    for i in range(rows + 1):
        row = []
        for j in range(cols + 1):
            u, v = j / cols, i / rows
            p, n = point(u, v)
            row.append(obj.vertex(p, (u, v), n))
        idx.append(row)
    for i in range(rows):
        for j in range(cols):
            a, b, c, d = idx[i][j], idx[i][j + 1], idx[i + 1][j + 1], idx[i + 1][j]
            obj.quad(a, d, c, b)


def torus(major=0.35, minor=0.08, segments=24, sides=10):
    """In the x-y plane (a mug handle standing beside the mug)."""
    o = Obj()

    def point(u, v):
        a = u * 2 * math.pi
        b = v * 2 * math.pi
        cx, cy = math.cos(a) * major, math.sin(a) * major
        nx, ny, nz = math.cos(a) * math.cos(b), math.sin(a) * math.cos(b), math.sin(b)
        return (cx + nx * minor, cy + ny * minor, nz * minor), (nx, ny, nz)

    grid(o, sides, segments, point)
    o.write("torus.obj", "torus in the x-y plane, ring radius 0.35, tube radius 0.08")


def cone(radius=0.5, height=1.0, segments=20):
    """Base at y = 0, apex at y = height."""
    o = Obj()
    slope = radius / height
    for k in range(segments):
        a0 = k / segments * 2 * math.pi
        a1 = (k + 1) / segments * 2 * math.pi
        am = (a0 + a1) / 2
        p0 = (math.cos(a0) * radius, 0.0, math.sin(a0) * radius)
        p1 = (math.cos(a1) * radius, 0.0, math.sin(a1) * radius)
        n0 = (math.cos(a0), slope, math.sin(a0))
        n1 = (math.cos(a1), slope, math.sin(a1))
        nm = (math.cos(am), slope, math.sin(am))
        i0 = o.vertex(p0, (k / segments, 0), n0)
        i1 = o.vertex(p1, ((k + 1) / segments, 0), n1)
        ia = o.vertex((0.0, height, 0.0), ((k + 0.5) / segments, 1), nm)
        o.tri(i0, ia, i1)
        c = o.vertex((0.0, 0.0, 0.0), (0.5, 0.5), (0, -1, 0))
        b0 = o.vertex(p0, (0.5 + p0[0], 0.5 + p0[2]), (0, -1, 0))
        b1 = o.vertex(p1, (0.5 + p1[0], 0.5 + p1[2]), (0, -1, 0))
        o.tri(c, b0, b1)
    o.write("cone.obj", "cone, base radius 0.5 at y 0, apex at y 1")


def hemisphere(radius=0.5, segments=20, rings=8):
    """Dome above y = 0 with a flat cut face at y = 0 (a fruit half lying cut side down)."""
    o = Obj()

    def point(u, v):
        a = u * 2 * math.pi
        b = v * math.pi / 2
        n = (math.cos(a) * math.cos(b), math.sin(b), math.sin(a) * math.cos(b))
        return tuple(c * radius for c in n), n

    grid(o, rings, segments, point)
    centre = o.vertex((0, 0, 0), (0.5, 0.5), (0, -1, 0))
    ring = [o.vertex((math.cos(k / segments * 2 * math.pi) * radius, 0, math.sin(k / segments * 2 * math.pi) * radius),
                     (0.5, 0.5), (0, -1, 0)) for k in range(segments)]
    for k in range(segments):
        o.tri(centre, ring[k], ring[(k + 1) % segments])
    o.write("hemisphere.obj", "half sphere of radius 0.5, flat face down at y 0")


def wedge(width=1.0, depth=1.0, height=0.5):
    """A cheese wedge: triangular prism, right angle at the origin corner."""
    o = Obj()
    a, b, c = (0, 0, 0), (width, 0, 0), (0, 0, depth)
    top = [(p[0], height, p[2]) for p in (a, b, c)]

    def face(points, normal):
        ids = [o.vertex(p, (p[0], p[2] + p[1]), normal) for p in points]
        for k in range(1, len(ids) - 1):
            o.tri(ids[0], ids[k], ids[k + 1])

    face([top[0], top[2], top[1]], (0, 1, 0))
    face([a, b, c], (0, -1, 0))
    face([a, top[0], top[1], b], (0, 0, -1))
    face([a, c, top[2], top[0]], (-1, 0, 0))
    face([b, top[1], top[2], c], (depth, 0, width))
    o.write("wedge.obj", "cheese wedge, 1 x 1 base, 0.5 high")


def hex_prism(radius=0.5, height=1.0):
    """Pencil body: six sides along y, centred."""
    o = Obj()
    h = height / 2
    for k in range(6):
        a0 = k / 6 * 2 * math.pi
        a1 = (k + 1) / 6 * 2 * math.pi
        n = (math.cos((a0 + a1) / 2), 0, math.sin((a0 + a1) / 2))
        p = [(math.cos(a0) * radius, -h, math.sin(a0) * radius), (math.cos(a1) * radius, -h, math.sin(a1) * radius),
             (math.cos(a1) * radius, h, math.sin(a1) * radius), (math.cos(a0) * radius, h, math.sin(a0) * radius)]
        ids = [o.vertex(q, (0, 0), n) for q in p]
        o.quad(ids[0], ids[3], ids[2], ids[1])
        for y, ny in ((h, 1), (-h, -1)):
            c = o.vertex((0, y, 0), (0.5, 0.5), (0, ny, 0))
            e0 = o.vertex((math.cos(a0) * radius, y, math.sin(a0) * radius), (0, 0), (0, ny, 0))
            e1 = o.vertex((math.cos(a1) * radius, y, math.sin(a1) * radius), (0, 0), (0, ny, 0))
            if ny > 0:
                o.tri(c, e1, e0)
            else:
                o.tri(c, e0, e1)
    o.write("hex_prism.obj", "hexagonal prism of radius 0.5 and height 1 along y")


def palm(width=1.0, length=1.0, height=1.0, power=2.6, segments=32, rings=16):
    """A rounded slab (superellipsoid) of unit size: reads as a palm from above."""
    o = Obj()

    def s(x, p):
        return math.copysign(abs(x) ** p, x)

    def point(u, v):
        a = u * 2 * math.pi - math.pi
        b = v * math.pi - math.pi / 2
        e = 2.0 / power
        x = s(math.cos(b), e) * s(math.cos(a), e) * width / 2
        z = s(math.cos(b), e) * s(math.sin(a), e) * length / 2
        y = s(math.sin(b), 1.0) * height / 2
        n = (s(math.cos(b), 2 - e) * s(math.cos(a), 2 - e) / width, s(math.sin(b), 1.0) / height,
             s(math.cos(b), 2 - e) * s(math.sin(a), 2 - e) / length)
        return (x, y, z), n

    grid(o, rings, segments, point)
    o.write("palm.obj", "rounded slab, 1 x 1 x 1, flat top and bottom, rounded sides")


def main():
    torus()
    cone()
    hemisphere()
    wedge()
    hex_prism()
    palm()


if __name__ == "__main__":
    main()
