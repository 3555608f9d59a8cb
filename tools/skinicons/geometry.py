"""Small mesh toolkit for the weapon models: lofts of cross-sections, lathes, rings and rods, written as OBJ
with one submesh per material. Axes are the game's: y up, x right, z forward (towards the far side of
the table). A triangle (a, b, c) faces where cross(b - a, c - a) points, as the engine's mesh rule says;
every face here is oriented outward from the part it belongs to, so callers never think about winding."""

import math


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalize(a):
    n = length(a)
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def lerp(a, b, t):
    return a + (b - a) * t


def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


class Mesh:
    """Triangles grouped by material name, in the order the groups are first used."""

    def __init__(self):
        self.groups = {}
        self.order = []

    def _group(self, material):
        if material not in self.groups:
            self.groups[material] = []
            self.order.append(material)
        return self.groups[material]

    def tri(self, material, p, n, uv, outward):
        """One triangle; p, n, uv are three-tuples of points, normals and texture coordinates. It is
        turned to face `outward` when it does not already."""
        face = cross(sub(p[1], p[0]), sub(p[2], p[0]))
        if length(face) < 1e-10:
            return
        if dot(face, outward) < 0:
            p, n, uv = (p[0], p[2], p[1]), (n[0], n[2], n[1]), (uv[0], uv[2], uv[1])
        self._group(material).append((p, n, uv))

    def flat_tri(self, material, p, uv, outward):
        face = cross(sub(p[1], p[0]), sub(p[2], p[0]))
        if length(face) < 1e-10:
            return
        n = normalize(face)
        if dot(n, outward) < 0:
            n = mul(n, -1)
        self.tri(material, p, (n, n, n), uv, outward)

    def transformed(self, fn_point, fn_normal):
        out = Mesh()
        for m in self.order:
            for p, n, uv in self.groups[m]:
                out._group(m).append((tuple(fn_point(q) for q in p), tuple(normalize(fn_normal(q)) for q in n), uv))
        return out

    def extend(self, other):
        for m in other.order:
            self._group(m).extend(other.groups[m])

    def bounds(self):
        pts = [q for m in self.order for p, _, _ in self.groups[m] for q in p]
        lo = tuple(min(q[i] for q in pts) for i in range(3))
        hi = tuple(max(q[i] for q in pts) for i in range(3))
        return lo, hi

    def triangle_count(self):
        return sum(len(v) for v in self.groups.values())

    def obj_text(self, header):
        verts, norms, uvs = {}, {}, {}
        vlist, nlist, tlist = [], [], []

        def index(table, lst, value):
            key = tuple(round(c, 5) for c in value)
            if key not in table:
                table[key] = len(lst) + 1
                lst.append(key)
            return table[key]

        faces = []
        for m in self.order:
            faces.append("usemtl %s" % m)
            for p, n, uv in self.groups[m]:
                ids = []
                for k in range(3):
                    vi = index(verts, vlist, p[k])
                    ti = index(uvs, tlist, uv[k])
                    ni = index(norms, nlist, n[k])
                    ids.append("%d/%d/%d" % (vi, ti, ni))
                faces.append("f " + " ".join(ids))
        lines = ["# " + h for h in header]
        lines += ["v %.5f %.5f %.5f" % v for v in vlist]
        lines += ["vt %.5f %.5f" % t for t in tlist]
        lines += ["vn %.4f %.4f %.4f" % n for n in nlist]
        lines += faces
        return "\n".join(lines) + "\n"


def loft(mesh, material, sections, centers, uv=None, smooth=False, cap_start=False, cap_end=False):
    """Joins closed cross-sections (lists of points, all the same length, in the same turning
    direction) into a skin. centers[i] is a point inside section i: faces are turned away from it.
    uv(i, j) gives the texture coordinate of point j of section i (j may equal the section length,
    for the seam)."""
    count = len(sections[0])
    if uv is None:
        uv = lambda i, j: (j / count, i / max(1, len(sections) - 1))

    normals = {}
    if smooth:
        acc = {}
        for i in range(len(sections) - 1):
            for j in range(count):
                k = (j + 1) % count
                a, b, c, d = sections[i][j], sections[i][k], sections[i + 1][k], sections[i + 1][j]
                mid = mul(add(add(a, b), add(c, d)), 0.25)
                out = sub(mid, mul(add(centers[i], centers[i + 1]), 0.5))
                f = cross(sub(c, a), sub(d, b))
                if dot(f, out) < 0:
                    f = mul(f, -1)
                for key in ((i, j), (i, k), (i + 1, k), (i + 1, j)):
                    acc[key] = add(acc.get(key, (0.0, 0.0, 0.0)), f)
        normals = {key: normalize(v) for key, v in acc.items()}

    for i in range(len(sections) - 1):
        for j in range(count):
            k = (j + 1) % count
            a, b, c, d = sections[i][j], sections[i][k], sections[i + 1][k], sections[i + 1][j]
            mid = mul(add(add(a, b), add(c, d)), 0.25)
            out = sub(mid, mul(add(centers[i], centers[i + 1]), 0.5))
            ta, tb, tc, td = uv(i, j), uv(i, j + 1), uv(i + 1, j + 1), uv(i + 1, j)
            if smooth:
                na, nb, nc, nd = normals[(i, j)], normals[(i, k)], normals[(i + 1, k)], normals[(i + 1, j)]
                mesh.tri(material, (a, b, c), (na, nb, nc), (ta, tb, tc), out)
                mesh.tri(material, (a, c, d), (na, nc, nd), (ta, tc, td), out)
            else:
                mesh.flat_tri(material, (a, b, c), (ta, tb, tc), out)
                mesh.flat_tri(material, (a, c, d), (ta, tc, td), out)
    if cap_start:
        cap(mesh, material, sections[0], centers[0], sub(centers[0], centers[1]))
    if cap_end:
        cap(mesh, material, sections[-1], centers[-1], sub(centers[-1], centers[-2]))


def cap(mesh, material, ring, center, outward):
    outward = normalize(outward)
    for j in range(len(ring)):
        k = (j + 1) % len(ring)
        mesh.tri(material, (center, ring[j], ring[k]), (outward,) * 3, ((0.5, 0.5), (0.5, 0.5), (0.5, 0.5)), outward)


def ellipse(center, rx, rz, segments, axis="y", phase=0.0):
    """A ring around an axis through center: in the x-z plane for "y", x-y for "z", y-z for "x"."""
    pts = []
    for s in range(segments):
        a = phase + 2 * math.pi * s / segments
        u, v = math.cos(a) * rx, math.sin(a) * rz
        if axis == "y":
            pts.append((center[0] + u, center[1], center[2] + v))
        elif axis == "z":
            pts.append((center[0] + u, center[1] + v, center[2]))
        else:
            pts.append((center[0], center[1] + u, center[2] + v))
    return pts


def lathe(mesh, material, profile, segments, axis="y", origin=(0.0, 0.0, 0.0), scale=(1.0, 1.0), smooth=True,
          cap_start=True, cap_end=True, v_scale=1.0, phase=0.0):
    """Turns a profile of (along, radius) pairs around an axis; radii are scaled per side by scale
    (an elliptical section). Texture v runs along the profile, u around."""
    sections, centers = [], []
    for along, radius in profile:
        if axis == "y":
            c = (origin[0], origin[1] + along, origin[2])
        elif axis == "z":
            c = (origin[0], origin[1], origin[2] + along)
        else:
            c = (origin[0] + along, origin[1], origin[2])
        r = max(radius, 1e-4)
        sections.append(ellipse(c, r * scale[0], r * scale[1], segments, axis, phase))
        centers.append(c)
    total = sum(abs(profile[i + 1][0] - profile[i][0]) for i in range(len(profile) - 1)) or 1.0
    vs = [0.0]
    for i in range(len(profile) - 1):
        vs.append(vs[-1] + abs(profile[i + 1][0] - profile[i][0]) / total)
    loft(mesh, material, sections, centers, uv=lambda i, j: (j / segments, vs[i] * v_scale), smooth=smooth,
         cap_start=cap_start and profile[0][1] > 1e-3, cap_end=cap_end and profile[-1][1] > 1e-3)


def torus(mesh, material, center, major, minor, segments=24, sides=10, axis="z"):
    """A ring; axis is the direction of the hole."""
    sections, centers = [], []
    for s in range(segments + 1):
        a = 2 * math.pi * s / segments
        ca, sa = math.cos(a), math.sin(a)
        ring = []
        for t in range(sides):
            b = 2 * math.pi * t / sides
            r = major + minor * math.cos(b)
            h = minor * math.sin(b)
            if axis == "z":
                ring.append((center[0] + r * ca, center[1] + r * sa, center[2] + h))
            elif axis == "y":
                ring.append((center[0] + r * ca, center[1] + h, center[2] + r * sa))
            else:
                ring.append((center[0] + h, center[1] + r * ca, center[2] + r * sa))
        sections.append(ring)
        if axis == "z":
            centers.append((center[0] + major * ca, center[1] + major * sa, center[2]))
        elif axis == "y":
            centers.append((center[0] + major * ca, center[1], center[2] + major * sa))
        else:
            centers.append((center[0], center[1] + major * ca, center[2] + major * sa))
    loft(mesh, material, sections, centers, uv=lambda i, j: (i / segments, j / sides), smooth=True)


def sphere(mesh, material, center, radius, segments=16, rings=10, scale=(1.0, 1.0, 1.0)):
    profile = []
    for r in range(rings + 1):
        a = math.pi * r / rings
        profile.append((-math.cos(a) * radius * scale[1], math.sin(a) * radius))
    part = Mesh()
    lathe(part, material, profile, segments, axis="y", origin=center, scale=(scale[0], scale[2]), cap_start=False,
          cap_end=False)
    mesh.extend(part)


def gem(mesh, material, center, radius, facets=8, axis="z", depth=0.6):
    """A cut stone: a flat table on the near side and a pointed back, faceted."""
    crown = ellipse(center, radius, radius, facets, axis)
    table_c = add(center, axis_vec(axis, -radius * 0.45))
    table = ellipse(table_c, radius * 0.55, radius * 0.55, facets, axis, phase=math.pi / facets)
    tip = add(center, axis_vec(axis, radius * depth))
    # crown band: table ring to girdle
    for j in range(facets):
        k = (j + 1) % facets
        out = sub(mul(add(add(table[j], table[k]), add(crown[j], crown[k])), 0.25), center)
        mesh.flat_tri(material, (table[j], crown[k], table[k]), ((0, 0), (1, 0), (1, 1)), out)
        mesh.flat_tri(material, (table[j], crown[j], crown[k]), ((0, 0), (0, 1), (1, 0)), out)
        mesh.flat_tri(material, (crown[j], tip, crown[k]), ((0, 0), (0.5, 1), (1, 0)), sub(mul(add(crown[j], crown[k]), 0.5), center))
    cap(mesh, material, table, table_c, axis_vec(axis, -1.0))


def axis_vec(axis, s):
    return {"x": (s, 0.0, 0.0), "y": (0.0, s, 0.0), "z": (0.0, 0.0, s)}[axis]


def tube(mesh, material, points, radii, segments=12, smooth=True, caps=True, flatten=1.0):
    """A rod through the given points, radius per point; its section is squashed along the side
    axis by flatten."""
    sections, centers = [], []
    for i, c in enumerate(points):
        d = normalize(sub(points[min(i + 1, len(points) - 1)], points[max(i - 1, 0)]))
        ref = (0.0, 0.0, 1.0) if abs(d[2]) < 0.9 else (1.0, 0.0, 0.0)
        a = normalize(cross(d, ref))
        b = normalize(cross(d, a))
        ring = []
        for s in range(segments):
            t = 2 * math.pi * s / segments
            ring.append(add(c, add(mul(a, math.cos(t) * radii[i]), mul(b, math.sin(t) * radii[i] * flatten))))
        sections.append(ring)
        centers.append(c)
    loft(mesh, material, sections, centers, smooth=smooth, cap_start=caps, cap_end=caps)
