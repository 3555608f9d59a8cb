"""Blade, handle and fitting builders shared by the weapon models. A blade lies in the x-y plane with
its point at the origin and its heel at y = length; its faces look along -z (towards the player's
camera) and +z. Every blade gets planar texture coordinates: u across its widest extent, v from the
point (0) to the heel (1), which is what the blood mask expects."""

import math

from geometry import lathe, loft, lerp, smoothstep, sub


def sample_heights(length, steps, tip_bias=2.2):
    """Heights from the point to the heel, closer together near the point where the outline bends."""
    return [length * (i / steps) ** tip_bias if i else 0.0 for i in range(steps + 1)]


def single_edge(mesh, material, length, spine, edge, spine_t, bevel=0.45, steps=28, tip_round=0.35,
                grind_t=None):
    """A one-edged blade. spine(y) and edge(y) give the x of the back and of the cutting edge; the
    edge is sharp, the spine spine_t thick, with a bevel over the given share of the width."""
    grind_t = grind_t if grind_t is not None else spine_t * 0.8
    sections, centers = [], []
    widths = [spine(y) - edge(y) for y in sample_heights(length, steps)]
    full = max(widths)
    for y in sample_heights(length, steps):
        xs, xe = spine(y), edge(y)
        w = max(xs - xe, 0.0)
        k = min(1.0, (w / full) / tip_round) if full > 0 else 1.0
        ts, tb = spine_t * k, grind_t * k
        xb = xe + bevel * w
        sections.append([(xe, y, 0.0), (xb, y, -tb), (xs, y, -ts), (xs, y, ts), (xb, y, tb)])
        centers.append((xe + 0.6 * w, y, 0.0))
    loft(mesh, material, sections, centers, cap_end=True)


def double_edge(mesh, material, length, half_width, ridge_t, steps=28, fuller=None, bevel=0.32):
    """A symmetric two-edged blade with a central ridge, or with a fuller groove (fuller = (depth
    share, half width share)) as on a sword."""
    sections, centers = [], []
    for y in sample_heights(length, steps):
        w = half_width(y)
        k = min(1.0, w / max(half_width(length), 1e-6) / 0.3)
        t = ridge_t * k
        if fuller:
            depth, share = fuller
            f = share * w
            ring = [(-w, y, 0.0), (-w * (1 - bevel), y, -t * 0.8), (-f * 1.4, y, -t), (-f * 0.6, y, -t * depth), (0.0, y, -t * depth * 0.9),
                    (f * 0.6, y, -t * depth), (f * 1.4, y, -t), (w * (1 - bevel), y, -t * 0.8), (w, y, 0.0),
                    (w * (1 - bevel), y, t * 0.8), (f * 1.4, y, t), (f * 0.6, y, t * depth), (0.0, y, t * depth * 0.9),
                    (-f * 0.6, y, t * depth), (-f * 1.4, y, t), (-w * (1 - bevel), y, t * 0.8)]
        else:
            ring = [(-w, y, 0.0), (-w * (1 - bevel), y, -t * 0.55), (0.0, y, -t), (w * (1 - bevel), y, -t * 0.55), (w, y, 0.0),
                    (w * (1 - bevel), y, t * 0.55), (0.0, y, t), (-w * (1 - bevel), y, t * 0.55)]
        sections.append(ring)
        centers.append((0.0, y, 0.0))
    loft(mesh, material, sections, centers, cap_end=True)


def planar_uv(mesh, material, x0, x1, y0, y1):
    """Replaces the texture coordinates of a material's triangles by a projection on the x-y plane."""
    tris = mesh.groups.get(material, [])
    out = []
    for p, n, _ in tris:
        uv = tuple(((q[0] - x0) / (x1 - x0), (q[1] - y0) / (y1 - y0)) for q in p)
        out.append((p, n, uv))
    mesh.groups[material] = out


def blade_uv(mesh, material, length):
    pts = [q for p, _, _ in mesh.groups[material] for q in p]
    x0 = min(q[0] for q in pts)
    x1 = max(q[0] for q in pts)
    planar_uv(mesh, material, x0, x1, 0.0, length)


def oval_handle(mesh, material, y0, profile, thickness=0.62, segments=20, v_scale=1.0, x=0.0, z=0.0):
    """A grip turned along y from y0: profile is [(distance, half width)], the section an oval whose
    depth is `thickness` of its width."""
    lathe(mesh, material, profile, segments, axis="y", origin=(x, y0, z), scale=(1.0, thickness), v_scale=v_scale)


def rivets(mesh, material, points, half_depth, radius=0.05, x=0.0):
    """Round heads on both faces of a handle, at the given heights."""
    for y in points:
        for side in (-1, 1):
            z0 = side * half_depth
            profile = [(0.0, radius * 1.02), (side * 0.02, radius), (side * 0.035, radius * 0.55), (side * 0.04, 0.0)]
            lathe(mesh, material, [(z0 + a, r) for a, r in profile], 12, axis="z", origin=(x, y, 0.0), smooth=True,
                  cap_start=True, cap_end=False)


def ring_band(mesh, material, y, radius, height, thickness=0.62, segments=20, x=0.0):
    """A thin metal band round a handle."""
    profile = [(-height / 2, radius * 0.96), (-height / 2 + 0.01, radius), (height / 2 - 0.01, radius), (height / 2, radius * 0.96)]
    lathe(mesh, material, profile, segments, axis="y", origin=(x, y, 0.0), scale=(1.0, thickness))


def guard_bar(mesh, material, y, half_length, radius, bend=0.0, knob=1.35, segments=12):
    """A cross-guard along x: a rod with swelling ends, optionally curving its tips down (bend)."""
    steps = 16
    sections, centers = [], []
    for i in range(steps + 1):
        t = -1 + 2 * i / steps
        xx = t * half_length
        yy = y - bend * t * t
        r = radius * (1.0 + (knob - 1.0) * smoothstep(0.6, 1.0, abs(t)))
        if abs(t) > 0.97:
            r *= 0.55
        ring = [(xx, yy + math.cos(a) * r, math.sin(a) * r * 0.85) for a in
                [2 * math.pi * s / segments for s in range(segments)]]
        sections.append(ring)
        centers.append((xx, yy, 0.0))
    loft(mesh, material, sections, centers, smooth=True, cap_start=True, cap_end=True)


def slab(mesh, material, y0, y1, outline_x, half_depth, steps=10, bevel=0.3):
    """A flat plate between heights y0 and y1, outline_x(y) -> (left, right), with chamfered faces."""
    sections, centers = [], []
    for i in range(steps + 1):
        y = lerp(y0, y1, i / steps)
        l, r = outline_x(y)
        b = (r - l) * bevel * 0.5
        d = half_depth
        sections.append([(l, y, 0.0), (l + b, y, -d), (r - b, y, -d), (r, y, 0.0), (r - b, y, d), (l + b, y, d)])
        centers.append(((l + r) / 2, y, 0.0))
    loft(mesh, material, sections, centers, cap_start=True, cap_end=True)


def serrations(mesh, material, y0, y1, x_at, teeth, depth, half_t):
    """Saw teeth along a blade's spine between two heights: little wedges standing out in +x."""
    for i in range(teeth):
        a = lerp(y0, y1, i / teeth)
        b = lerp(y0, y1, (i + 1) / teeth)
        xa, xb = x_at(a), x_at(b)
        tip = (xb + depth, b, 0.0)
        base0 = [(xa, a, -half_t), (xa, a, half_t)]
        base1 = [(xb, b, -half_t), (xb, b, half_t)]
        center = ((xa + xb) / 2 - 0.01, (a + b) / 2, 0.0)
        # two flanks and the sloped back of the tooth
        mesh.flat_tri(material, (base0[0], tip, base1[0]), ((0, 0), (1, 1), (0, 1)), sub(mid3(base0[0], tip, base1[0]), center))
        mesh.flat_tri(material, (base0[1], base1[1], tip), ((0, 0), (0, 1), (1, 1)), sub(mid3(base0[1], tip, base1[1]), center))
        mesh.flat_tri(material, (base0[0], base0[1], tip), ((0, 0), (1, 0), (1, 1)), sub(mid3(base0[0], base0[1], tip), center))


def mid3(a, b, c):
    return ((a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3)


def edge_strip(mesh, material, length, edge, offset, width, depth, steps=24, start=0.02):
    """A thin glowing strip laid on both faces just inside the cutting edge (the neon knife)."""
    for side in (-1, 1):
        sections, centers = [], []
        for i in range(steps + 1):
            y = lerp(start * length, length * 0.92, (i / steps) ** 1.4)
            x = edge(y) + offset
            z = side * depth
            sections.append([(x, y, z), (x + width, y, z), (x + width, y, z + side * 0.012), (x, y, z + side * 0.012)])
            centers.append((x + width / 2, y, z + side * 0.006))
        loft(mesh, material, sections, centers)

