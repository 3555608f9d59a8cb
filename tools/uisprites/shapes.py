"""Contour builders for the UI art: rounded rectangles, circles, rings, arcs, strokes, stars, curves."""

import math


def _arc_points(cx, cy, r, a0, a1, seg):
    pts = []
    for i in range(seg + 1):
        t = a0 + (a1 - a0) * i / seg
        pts.append((cx + math.cos(t) * r, cy + math.sin(t) * r))
    return pts


def circle(cx, cy, r, seg=None):
    seg = seg or max(24, int(r * 1.2))
    return [(cx + math.cos(2 * math.pi * i / seg) * r, cy + math.sin(2 * math.pi * i / seg) * r) for i in range(seg)]


def ellipse(cx, cy, rx, ry, seg=64):
    return [(cx + math.cos(2 * math.pi * i / seg) * rx, cy + math.sin(2 * math.pi * i / seg) * ry) for i in range(seg)]


def rounded_rect(x, y, w, h, r, seg=12):
    r = max(0.0, min(r, w / 2, h / 2))
    if r == 0:
        return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    pts = []
    pts += _arc_points(x + w - r, y + r, r, -math.pi / 2, 0, seg)
    pts += _arc_points(x + w - r, y + h - r, r, 0, math.pi / 2, seg)
    pts += _arc_points(x + r, y + h - r, r, math.pi / 2, math.pi, seg)
    pts += _arc_points(x + r, y + r, r, math.pi, 1.5 * math.pi, seg)
    return pts


def ring(cx, cy, r_outer, r_inner, seg=None):
    """Two contours for an even-odd or erase fill (or a nonzero fill: the inner one runs backwards)."""
    outer = circle(cx, cy, r_outer, seg)
    inner = list(reversed(circle(cx, cy, r_inner, seg)))
    return [outer, inner]


def arc_band(cx, cy, r, width, a0, a1, seg=32, round_caps=True):
    """A thick arc from angle a0 to a1 (radians, y down), as one contour, with round caps."""
    ro, ri = r + width / 2, r - width / 2
    pts = _arc_points(cx, cy, ro, a0, a1, seg)
    if round_caps:
        ex, ey = cx + math.cos(a1) * r, cy + math.sin(a1) * r
        pts += _arc_points(ex, ey, width / 2, a1, a1 + math.pi, 10)
    pts += list(reversed(_arc_points(cx, cy, ri, a0, a1, seg)))
    if round_caps:
        sx, sy = cx + math.cos(a0) * r, cy + math.sin(a0) * r
        pts += _arc_points(sx, sy, width / 2, a0 + math.pi, a0 + 2 * math.pi, 10)
    return pts


def stroke(points, width, round_caps=True):
    """A thick polyline as contours of one orientation (quads for the segments, discs at the joints)."""
    out = []
    hw = width / 2
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / n * hw, dx / n * hw
        out.append([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])
    joints = points if round_caps else points[1:-1]
    for (x, y) in joints:
        out.append(circle(x, y, hw, 24))
    return out


def polygon_star(cx, cy, r_outer, r_inner, points=5, rotation=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_outer if i % 2 == 0 else r_inner
        t = rotation + math.pi * i / points
        pts.append((cx + math.cos(t) * r, cy + math.sin(t) * r))
    return pts


def rotated(points, cx, cy, angle):
    c, s = math.cos(angle), math.sin(angle)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def translated(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


def scaled(points, cx, cy, k):
    return [(cx + (x - cx) * k, cy + (y - cy) * k) for x, y in points]


def cubic(p0, p1, p2, p3, seg=16):
    pts = []
    for i in range(1, seg + 1):
        t = i / seg
        u = 1 - t
        pts.append((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                    u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]))
    return pts


def heart(cx, cy, size):
    """A plump heart centred on (cx, cy), `size` wide."""
    s = size / 2.0
    top = (cx, cy - 0.45 * s)
    bottom = (cx, cy + 0.95 * s)
    pts = [top]
    pts += cubic(top, (cx + 0.15 * s, cy - 1.05 * s), (cx + 1.05 * s, cy - 0.95 * s), (cx + 1.0 * s, cy - 0.25 * s))
    pts += cubic(pts[-1], (cx + 0.95 * s, cy + 0.35 * s), (cx + 0.35 * s, cy + 0.6 * s), bottom)
    pts += cubic(bottom, (cx - 0.35 * s, cy + 0.6 * s), (cx - 0.95 * s, cy + 0.35 * s), (cx - 1.0 * s, cy - 0.25 * s))
    pts += cubic(pts[-1], (cx - 1.05 * s, cy - 0.95 * s), (cx - 0.15 * s, cy - 1.05 * s), top)
    return pts[:-1]


def gear(cx, cy, r_outer, r_root, teeth=8, tooth_frac=0.5, seg_per_tooth=12):
    """A gear outline with trapezoid teeth."""
    pts = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        base = i * step - math.pi / 2
        top_half = step * tooth_frac * 0.35
        root_half = step * tooth_frac * 0.5
        # root arc before the tooth
        a_prev = base - step + root_half
        for k in range(seg_per_tooth // 3 + 1):
            t = a_prev + (base - root_half - a_prev) * k / (seg_per_tooth // 3)
            pts.append((cx + math.cos(t) * r_root, cy + math.sin(t) * r_root))
        for k in range(seg_per_tooth // 3 + 1):
            t = base - top_half + 2 * top_half * k / (seg_per_tooth // 3)
            pts.append((cx + math.cos(t) * r_outer, cy + math.sin(t) * r_outer))
        pts.append((cx + math.cos(base + root_half) * r_root, cy + math.sin(base + root_half) * r_root))
    return pts
