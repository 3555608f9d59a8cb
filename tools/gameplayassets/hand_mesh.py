"""The hands' skin as smooth surfaces: a signed distance field of the hand's parts, smoothly joined, turned
into a mesh by surface nets (one vertex per grid cell the surface crosses, normals from the field).

Per hand: the body (forearm, wrist, palm, knuckles and the fingers up to their cut joint, flat there), and
for each finger the outer part that the cut takes away (rounded into the joint, with its nail) and the loose
copy (flat at the cut, with the cut face). Written as OBJ with one group per material: skin, nail, cut.
"""
import math
import os

from make_meshes import Obj

OUT = os.path.join("assets", "hands", "meshes")


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def length(a):
    return math.sqrt(dot(a, a))


def smin(a, b, k):
    """Polynomial smooth minimum: joins two surfaces with a fillet of about k."""
    if k <= 0:
        return min(a, b)
    h = max(k - abs(a - b), 0.0) / k
    return min(a, b) - h * h * k * 0.25


def round_cone(p, a, b, ra, rb, squash=1.0):
    """Distance to a capsule from a (radius ra) to b (radius rb), its section squashed in y."""
    p = (p[0], a[1] + (p[1] - a[1]) / squash, p[2])
    ab = sub(b, a)
    t = max(0.0, min(1.0, dot(sub(p, a), ab) / dot(ab, ab)))
    q = (a[0] + ab[0] * t, a[1] + ab[1] * t, a[2] + ab[2] * t)
    return (length(sub(p, q)) - (ra + (rb - ra) * t)) * min(1.0, squash)


def ellipsoid(p, c, r, yaw=0.0):
    d = sub(p, c)
    if yaw:
        cs, sn = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        d = (d[0] * cs - d[2] * sn, d[1], d[0] * sn + d[2] * cs)
    k0 = math.sqrt((d[0] / r[0]) ** 2 + (d[1] / r[1]) ** 2 + (d[2] / r[2]) ** 2)
    return (k0 - 1.0) * min(r)


def surface_nets(field, lo, hi, cell, keep=None):
    """Quads of the surface field = 0 inside the box; returns (vertices, normals, quads)."""
    n = [max(2, int(math.ceil((hi[i] - lo[i]) / cell))) for i in range(3)]
    nx, ny, nz = n
    values = {}

    def value(i, j, k):
        key = (i, j, k)
        v = values.get(key)
        if v is None:
            v = field((lo[0] + i * cell, lo[1] + j * cell, lo[2] + k * cell))
            values[key] = v
        return v

    corners = [(a, b, c) for c in (0, 1) for b in (0, 1) for a in (0, 1)]
    edges = [(u, w) for u in range(8) for w in range(u + 1, 8) if bin(u ^ w).count("1") == 1]
    index, verts = {}, []
    for i in range(nx):
        for j in range(ny):
            for k in range(nz):
                vals = [value(i + a, j + b, k + c) for a, b, c in corners]
                if all(v > 0 for v in vals) or all(v <= 0 for v in vals):
                    continue
                acc, m = [0.0, 0.0, 0.0], 0
                for u, w in edges:
                    if (vals[u] > 0) != (vals[w] > 0):
                        t = vals[u] / (vals[u] - vals[w])
                        for d in range(3):
                            acc[d] += corners[u][d] + (corners[w][d] - corners[u][d]) * t
                        m += 1
                p = tuple(lo[d] + ((i, j, k)[d] + acc[d] / m) * cell for d in range(3))
                index[(i, j, k)] = len(verts)
                verts.append(p)
    quads = []
    for c in list(index):
        for axis in range(3):
            # The edge along the axis from this cell's corner with the two other coordinates + 1: the
            # four cells around it each hold a vertex; this cell is the last of them.
            o1, o2 = [(1, 2), (0, 2), (0, 1)][axis]
            a = list(c)
            a[o1] += 1
            a[o2] += 1
            b = list(a)
            b[axis] += 1
            if (value(*a) > 0) == (value(*b) > 0):
                continue
            cells = []
            for d1, d2 in ((0, 0), (1, 0), (1, 1), (0, 1)):
                q = list(a)
                q[o1] -= d1
                q[o2] -= d2
                cells.append(tuple(q))
            if any(q not in index for q in cells):
                continue
            quads.append([index[q] for q in cells])
    normals = []
    e = cell * 0.5
    for p in verts:
        g = (field((p[0] + e, p[1], p[2])) - field((p[0] - e, p[1], p[2])),
             field((p[0], p[1] + e, p[2])) - field((p[0], p[1] - e, p[2])),
             field((p[0], p[1], p[2] + e)) - field((p[0], p[1], p[2] - e)))
        normals.append(g)
    if keep:
        quads = [q for q in quads if keep([verts[x] for x in q], [normals[x] for x in q])]
    return verts, normals, quads


class Mesh:
    """Groups of faces by material, written as one OBJ."""

    def __init__(self):
        self.obj = Obj()
        self.groups = []

    def group(self, name):
        self.groups.append((name, len(self.obj.f)))

    def add_surface(self, verts, normals, quads, uv=lambda p: (p[0], p[2])):
        base = [self.obj.vertex(p, uv(p), n) for p, n in zip(verts, normals)]
        for q in quads:
            self.obj.quad(*[base[x] for x in q])

    def write(self, name, comment):
        self.obj.write_grouped(os.path.join(OUT, name), comment, self.groups)


def disc(mesh, centre, axis, radius, segments=14, inset=0.0):
    """A flat disc facing along the unit axis (a cut face)."""
    up = (0.0, 1.0, 0.0) if abs(axis[1]) < 0.9 else (1.0, 0.0, 0.0)
    u = (axis[1] * up[2] - axis[2] * up[1], axis[2] * up[0] - axis[0] * up[2], axis[0] * up[1] - axis[1] * up[0])
    lu = length(u)
    u = (u[0] / lu, u[1] / lu, u[2] / lu)
    v = (axis[1] * u[2] - axis[2] * u[1], axis[2] * u[0] - axis[0] * u[2], axis[0] * u[1] - axis[1] * u[0])
    c = tuple(centre[d] + axis[d] * inset for d in range(3))
    mid = mesh.obj.vertex(c, (0.5, 0.5), axis)
    ring = []
    for s in range(segments):
        a = s / segments * 2 * math.pi
        p = tuple(c[d] + (u[d] * math.cos(a) + v[d] * math.sin(a) * 0.92) * radius for d in range(3))
        ring.append(mesh.obj.vertex(p, (0.5 + 0.5 * math.cos(a), 0.5 + 0.5 * math.sin(a)), axis))
    for s in range(segments):
        mesh.obj.tri(mid, ring[s], ring[(s + 1) % segments])


def nail(mesh, field, x0, x1, half_width, lift=0.03, rows=5, cols=6):
    """A nail plate on top of a finger lying along +x: the skin's top surface, raised, with a rounded base."""
    def top(x, z):
        lo_y, hi_y = 0.0, 1.5
        for _ in range(22):
            m = (lo_y + hi_y) * 0.5
            if field((x, m, z)) > 0:
                hi_y = m
            else:
                lo_y = m
        return lo_y

    grid = []
    for i in range(rows + 1):
        x = x0 + (x1 - x0) * i / rows
        # Narrower at the cuticle, rounded there.
        base = i / rows
        w = half_width * (0.72 + 0.28 * math.sqrt(min(1.0, base * 1.6)))
        row = []
        for j in range(cols + 1):
            z = -w + 2 * w * j / cols
            y = top(x, z) + lift
            e = 0.02
            n = (field((x + e, y - lift, z)) - field((x - e, y - lift, z)), 2 * e,
                 field((x, y - lift, z + e)) - field((x, y - lift, z - e)))
            row.append(mesh.obj.vertex((x, y, z), (i / rows, j / cols), n))
        grid.append(row)
    for i in range(rows):
        for j in range(cols):
            mesh.obj.quad(grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1])


class Shape:
    """How a hand is built beyond its size: the male and female hands differ in these."""

    def __init__(self, knuckle=1.0, taper=0.86, nail_length=0.9, nail_tip=0.0, wrist=1.0, palm_round=0.55):
        self.knuckle = knuckle          # knuckle bumps, relative to the finger's radius
        self.taper = taper              # fingertip radius over the finger's base radius
        self.nail_length = nail_length  # nail plate length in finger radii
        self.nail_tip = nail_tip        # how far the nail grows past the fingertip, in radii
        self.wrist = wrist              # wrist and forearm breadth
        self.palm_round = palm_round    # fillet between the palm and what joins it


MALE = Shape(knuckle=1.12, taper=0.88, nail_length=0.95, nail_tip=0.0, wrist=1.08, palm_round=0.5)
FEMALE = Shape(knuckle=0.95, taper=0.78, nail_length=1.15, nail_tip=0.28, wrist=0.9, palm_round=0.65)


def finger_axis(spread):
    a = math.radians(spread)
    return (math.sin(a), 0.0, math.cos(a))


def body_field(style, shape, fingers):
    """fingers: (knuckle, pivot, tip, spread, length, radius) per finger, the hand's own geometry."""
    w, l, th = style.width, style.length, style.thickness
    k = shape.palm_round

    def field(p):
        if p[1] < -0.02:
            return 0.05 - p[1]  # flat underside on the table
        # The back of the hand, domed, and the palm slab under it.
        d = ellipsoid(p, (0.32 * w, 0.18 * th, -1.75 * l), (2.15 * w, 0.62 * th, 2.05 * l))
        # The ball of the thumb.
        d = smin(d, ellipsoid(p, (1.55 * w, 0.2 * th, -2.55 * l), (1.05 * w, 0.5 * th, 1.35 * l), yaw=35), k)
        # Wrist and forearm: narrow at the wrist, widening towards the elbow.
        wr = shape.wrist
        d = smin(d, wristcone(p, w, l, th, wr), k * 1.2)
        for knuckle, pivot, tip, spread, length, radius in fingers:
            ax = finger_axis(spread)
            # The finger up to its cut joint, flat there.
            start = (knuckle[0] - ax[0] * radius * 0.6, radius * 0.95, knuckle[2] - ax[2] * radius * 0.6)
            f = round_cone(p, start, (pivot[0], radius, pivot[2]), radius * 1.04, radius * 0.98)
            f = max(f, dot(sub(p, pivot), ax))
            d = smin(d, f, k * 0.55)
            # The knuckle over the joint of finger and hand.
            kc = (knuckle[0] - ax[0] * radius * 0.15, radius * 1.05, knuckle[2] - ax[2] * radius * 0.15)
            d = smin(d, ellipsoid(p, kc, (radius * shape.knuckle, radius * 0.85 * shape.knuckle,
                                          radius * shape.knuckle)), radius * 0.6)
        return max(d, -p[1])

    return field


def wristcone(p, w, l, th, wr):
    # An elliptic section: squash x into a round cone's frame.
    sx = 2.3 * wr * w
    q = (0.31 * w + (p[0] - 0.31 * w) / sx, p[1], p[2])
    d = round_cone(q, (0.31 * w, 0.44 * th, -3.4 * l), (0.31 * w, 0.5 * th, -12.0 * l), 0.43 * th / 1.0,
                   0.58 * th)
    # Scale back: the field's steepness across x is 1 / sx; keep the smaller one for a safe distance.
    return d * min(1.0, sx) if d < 0 else d


def outer_field(shape, outer_len, radius, flat_base):
    """The part of a finger beyond its cut joint, along +x from the joint, centred on y = 0."""
    tip_r = radius * shape.taper
    x_mid = outer_len * 0.52

    def field(p):
        d = round_cone(p, (0.0, 0.0, 0.0), (outer_len - tip_r, 0.0, 0.0), radius * 0.99, tip_r)
        # The crease of the last joint.
        g = (p[0] - x_mid) / (radius * 0.35)
        d += radius * 0.035 * math.exp(-g * g)
        if flat_base:
            d = max(d, -p[0])
        return d

    return field


def build(style, shape, fingers, bones):
    """Writes the body and the fingers of one hand; returns the mesh file names."""
    names = {}
    cell = 0.17 * min(style.width, style.thickness, 1.0)
    field = body_field(style, shape, fingers)
    lo = (-3.3 * style.width, -0.06, -12.2 * style.length)
    hi = (4.6 * style.width, 1.45 * style.thickness, 1.4 * style.length)

    def visible(points, normals):
        # The underside lies on the table: nobody sees it, the shadow map does not need it.
        return not all(p[1] < 0.08 for p in points)

    verts, normals, quads = surface_nets(field, lo, hi, cell, keep=visible)
    body = Mesh()
    body.group("skin")
    body.add_surface(verts, normals, quads)
    body.group("cut")
    for knuckle, pivot, tip, spread, length, radius in fingers:
        disc(body, (pivot[0], radius, pivot[2]), finger_axis(spread), radius * 0.7, inset=0.01)
    names["body"] = style.name + "_Body.obj"
    body.write(names["body"], "%s: forearm, wrist, palm and fingers to the cut joints, one surface" % style.name)

    for i, (knuckle, pivot, tip, spread, length, radius) in enumerate(fingers):
        outer_len = length - length * 0.42
        for loose in (False, True):
            f = outer_field(shape, outer_len, radius, loose)
            c = radius * 0.36
            lo_f = (-radius * 1.1 - c, -radius - c, -radius - c)
            hi_f = (outer_len + c, radius + c, radius + c)
            verts, normals, quads = surface_nets(f, lo_f, hi_f, c)
            m = Mesh()
            m.group("skin")
            m.add_surface(verts, normals, quads)
            m.group("nail")
            tip_r = radius * shape.taper
            x1 = outer_len - tip_r * 0.35 + shape.nail_tip * tip_r
            x0 = x1 - shape.nail_length * radius * 1.15
            nail(m, lambda q, f=f, x1=x1: f((min(q[0], outer_len - tip_r * 0.5), q[1], q[2])), x0, x1,
                 tip_r * 0.62, lift=radius * 0.06)
            if loose:
                m.group("cut")
                disc(m, (0.0, 0.0, 0.0), (-1.0, 0.0, 0.0), radius * 0.9, inset=0.012)
            key = "loose%d" % i if loose else "outer%d" % i
            names[key] = "%s_%s%s.obj" % (style.name, bones[i].replace("2_L", ""), "_Loose" if loose else "")
            m.write(names[key], "%s: %s beyond the cut joint%s" % (style.name, bones[i],
                                                                     ", cut off" if loose else ""))
    return names
