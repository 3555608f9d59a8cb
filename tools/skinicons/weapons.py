"""The weapon models of the skins: each builds one mesh whose submeshes are its materials, the blade
first (the Weapon component tints material 0 with blood). The point or striking edge sits at the
origin and the weapon rises along +y, as the weapon holder expects: the strike lands where the point
is."""

import math

from blades import (blade_uv, double_edge, edge_strip, guard_bar, oval_handle, planar_uv, rivets, ring_band,
                    serrations, single_edge, slab)
from geometry import Mesh, gem, lathe, loft, lerp, smoothstep, sphere, torus, tube


def clamp01(x):
    return max(0.0, min(1.0, x))


def belly(y, reach, width, power=2.0):
    """How far the edge has swept out at height y: 0 at the point, width from `reach` on."""
    return width * (1.0 - (1.0 - clamp01(y / reach)) ** power)


class Weapon:
    def __init__(self, name, mesh, materials, lean=18.0, icon_angle=-45.0):
        self.name = name
        self.mesh = mesh
        self.materials = materials  # group name -> material description, in the mesh's group order
        self.lean = lean
        self.icon_angle = icon_angle


def kitchen_knife():
    m = Mesh()
    L = 2.5
    spine = lambda y: 0.2 - 0.14 * (1 - clamp01(y / 0.6)) ** 2
    edge = lambda y: 0.06 - belly(y, 1.1, 0.5)
    single_edge(m, "blade_kitchen", L, spine, edge, 0.035, bevel=0.5)
    blade_uv(m, "blade_kitchen", L)
    cx = -0.12
    lathe(m, "steel_satin", [(0.0, 0.2), (0.06, 0.215), (0.14, 0.2)], 20, origin=(cx, L - 0.02, 0.0), scale=(1.0, 0.55))
    oval_handle(m, "plastic_black", L + 0.12, [(0.0, 0.19), (0.08, 0.2), (0.6, 0.205), (1.2, 0.215), (1.45, 0.215),
                                               (1.58, 0.19), (1.64, 0.12), (1.66, 0.0)], thickness=0.55, x=cx)
    rivets(m, "steel_satin", [L + 0.45, L + 0.9, L + 1.35], 0.115, x=cx)
    return Weapon("KitchenKnife", m, {
        "blade_kitchen": blade("blade_kitchen", (0.6, 0.61, 0.64), "brushed_steel", gloss=0.82),
        "steel_satin": SHARED["steel_satin"],
        "plastic_black": lit((0.07, 0.07, 0.08), gloss=0.55, spec=(0.35, 0.35, 0.38)),
    })


def chef_knife():
    m = Mesh()
    L = 3.0
    spine = lambda y: 0.12 + 0.23 * (1 - (1 - clamp01(y / 1.7)) ** 1.7)
    edge = lambda y: 0.12 - belly(y, 2.3, 0.8, 2.2)
    single_edge(m, "blade_damascus", L, spine, edge, 0.04, bevel=0.55)
    blade_uv(m, "blade_damascus", L)
    cx = 0.12
    lathe(m, "steel_polished", [(0.0, 0.0), (0.0, 0.2), (0.05, 0.225), (0.16, 0.215), (0.2, 0.2)], 20,
          origin=(cx, L - 0.03, 0.0), scale=(1.0, 0.55), cap_start=False)
    oval_handle(m, "wood_oak", L + 0.16, [(0.0, 0.2), (0.1, 0.205), (0.8, 0.22), (1.35, 0.235), (1.58, 0.22),
                                           (1.68, 0.15), (1.7, 0.0)], thickness=0.6, x=cx, v_scale=1.0)
    rivets(m, "brass", [L + 0.5, L + 0.95, L + 1.4], 0.135, radius=0.055, x=cx)
    return Weapon("ChefKnife", m, {
        "blade_damascus": blade("blade_damascus", (0.66, 0.66, 0.68), "damascus", gloss=0.85, scale=(1.0, 1.0)),
        "steel_polished": SHARED["steel_polished"],
        "wood_oak": lit((1.0, 1.0, 1.0), gloss=0.35, texture="wood_oak_handle", scale=(1.0, 1.0)),
        "brass": SHARED["brass"],
    })


def cleaver():
    m = Mesh()
    half, H = 0.85, 1.35
    sections, centers = [], []
    steps = 24
    for i in range(steps + 1):
        x = lerp(-half, half, i / steps)
        t = x / half
        ye = 0.06 * t * t
        top = H - 0.12 * smoothstep(0.75, 1.0, -t) - 0.05 * smoothstep(0.8, 1.0, t)
        yb = ye + 0.42
        ts, tb = 0.05, 0.045
        sections.append([(x, ye, 0.0), (x, yb, -tb), (x, top, -ts), (x, top, ts), (x, yb, tb)])
        centers.append((x, (ye + top) / 2, 0.0))
    loft(m, "blade_cleaver", sections, centers, cap_start=True, cap_end=True)
    planar_uv(m, "blade_cleaver", -half, half, 0.0, H)
    # The hanging hole near the front corner: a rim with a dark well.
    torus(m, "steel_satin", (-0.58, 1.08, 0.0), 0.1, 0.03, 20, 8, axis="z")
    for side in (-1, 1):
        lathe(m, "hole_dark", [(side * 0.052, 0.0), (side * 0.052, 0.1)], 16, axis="z", origin=(-0.58, 1.08, 0.0),
              cap_start=False, cap_end=True)
    # Handle along +x from the back corner, as a cleaver is held.
    hy = 1.08
    lathe(m, "steel_satin", [(0.0, 0.15), (0.05, 0.17), (0.16, 0.16)], 18, axis="x", origin=(half - 0.04, hy, 0.0),
          scale=(1.0, 0.6))
    lathe(m, "wood_walnut", [(0.0, 0.16), (0.08, 0.175), (0.7, 0.19), (1.3, 0.2), (1.52, 0.19), (1.6, 0.13),
                             (1.62, 0.0)], 20, axis="x", origin=(half + 0.1, hy, 0.0), scale=(1.0, 0.6))
    for x in (half + 0.45, half + 0.9, half + 1.3):
        for side in (-1, 1):
            z0 = side * 0.115
            lathe(m, "steel_satin", [(z0, 0.05), (z0 + side * 0.02, 0.048), (z0 + side * 0.035, 0.025),
                                     (z0 + side * 0.04, 0.0)], 12, axis="z", origin=(x, hy, 0.0), cap_end=False)
    return Weapon("Cleaver", m, {
        "blade_cleaver": blade("blade_cleaver", (0.58, 0.59, 0.62), "brushed_steel", gloss=0.75),
        "steel_satin": SHARED["steel_satin"],
        "hole_dark": SHARED["hole_dark"],
        "wood_walnut": lit((1.0, 1.0, 1.0), gloss=0.4, texture="wood_walnut_handle"),
    }, lean=14.0, icon_angle=-30.0)


def dagger():
    m = Mesh()
    L = 2.35
    half = lambda y: belly(y, 1.3, 0.27, 1.8) - 0.03 * clamp01((y - 1.3) / (L - 1.3))
    double_edge(m, "blade_dagger", L, half, 0.065)
    blade_uv(m, "blade_dagger", L)
    lathe(m, "brass", [(0.0, 0.0), (0.0, 0.16), (0.06, 0.18), (0.1, 0.14)], 16, origin=(0.0, L - 0.04, 0.0),
          scale=(1.0, 0.45), cap_start=False)
    guard_bar(m, "brass", L + 0.08, 0.62, 0.065, bend=0.1, knob=1.6)
    grip = [(0.0, 0.13)]
    for i in range(1, 12):
        grip.append((i * 0.1, 0.145 + 0.012 * math.sin(i * math.pi) + 0.01 * math.sin(i / 11 * math.pi)))
    grip.append((1.12, 0.13))
    oval_handle(m, "leather_wrap", L + 0.14, grip, thickness=0.82, v_scale=1.0)
    ring_band(m, "brass", L + 1.27, 0.15, 0.06, thickness=0.85)
    sphere(m, "brass", (0.0, L + 1.42, 0.0), 0.13, 16, 10, scale=(1.0, 0.9, 0.8))
    return Weapon("Dagger", m, {
        "blade_dagger": blade("blade_dagger", (0.6, 0.62, 0.66), "brushed_steel", gloss=0.88),
        "brass": SHARED["brass"],
        "leather_wrap": lit((1.0, 1.0, 1.0), gloss=0.2, texture="leather_wrap", scale=(1.0, 1.0)),
    })


def pizza_cutter():
    m = Mesh()
    R = 0.62
    wheel = [(-0.035, 0.0), (-0.035, R - 0.12), (-0.01, R - 0.015), (0.0, R), (0.01, R - 0.015), (0.035, R - 0.12),
             (0.035, 0.0)]
    lathe(m, "blade_wheel", wheel, 48, axis="z", origin=(0.0, R, 0.0), smooth=False, cap_start=False, cap_end=False)
    planar_uv(m, "blade_wheel", -R, R, 0.0, 2 * R)
    lathe(m, "chrome", [(-0.1, 0.0), (-0.1, 0.08), (-0.075, 0.12), (0.075, 0.12), (0.1, 0.08), (0.1, 0.0)], 20, axis="z",
          origin=(0.0, R, 0.0), cap_start=False, cap_end=False)
    # The fork: two flat arms from the axle up to the shank.
    for side in (-1, 1):
        tube(m, "chrome", [(0.0, R, side * 0.1), (0.0, R + 0.35, side * 0.09), (0.0, R + 0.78, side * 0.035)],
             [0.07, 0.06, 0.05], 10, flatten=0.45)
    tube(m, "chrome", [(0.0, R + 0.75, 0.0), (0.0, R + 1.0, 0.0)], [0.06, 0.06], 12)
    lathe(m, "plastic_red", [(0.0, 0.0), (0.0, 0.3), (0.04, 0.31), (0.08, 0.25), (0.11, 0.12)], 24,
          origin=(0.0, R + 0.88, 0.0), scale=(1.0, 0.5), cap_start=False)
    handle = [(0.0, 0.12), (0.1, 0.15), (0.5, 0.17), (1.0, 0.19), (1.3, 0.2), (1.45, 0.17), (1.5, 0.0)]
    oval_handle(m, "plastic_red", R + 0.98, handle, thickness=0.85)
    torus(m, "plastic_red", (0.0, R + 2.58, 0.0), 0.13, 0.045, 20, 8, axis="z")
    return Weapon("PizzaCutter", m, {
        "blade_wheel": blade("blade_wheel", (0.64, 0.65, 0.68), "brushed_steel", gloss=0.85),
        "chrome": SHARED["chrome"],
        "plastic_red": lit((0.82, 0.1, 0.1), gloss=0.6, spec=(0.5, 0.45, 0.45)),
    }, lean=12.0, icon_angle=-40.0)


def combat_knife():
    m = Mesh()
    L = 2.7
    spine = lambda y: 0.02 + 0.2 * smoothstep(0.0, 1.0, y) ** 0.8
    edge = lambda y: 0.02 - belly(y, 1.3, 0.56)
    single_edge(m, "blade_black", L, spine, edge, 0.045, bevel=0.42)
    serrations(m, "blade_black", 1.55, 2.5, spine, 10, 0.07, 0.04)
    blade_uv(m, "blade_black", L)
    cx = -0.17
    guard = Mesh()
    guard_bar(guard, "steel_dark", L + 0.06, 0.45, 0.06, bend=-0.06, knob=1.3)
    m.extend(guard.transformed(lambda p: (p[0] + cx, p[1], p[2]), lambda n: n))
    grip = [(0.0, 0.17)]
    for i in range(1, 14):
        d = i * 0.1
        grip.append((d, 0.19 + 0.03 * math.sin(d * 2 * math.pi / 0.33) ** 2 * (1 if d < 0.9 else 0.3)))
    grip.append((1.45, 0.2))
    oval_handle(m, "rubber_olive", L + 0.12, grip, thickness=0.7, x=cx)
    lathe(m, "steel_dark", [(0.0, 0.19), (0.08, 0.2), (0.16, 0.14), (0.2, 0.0)], 16, origin=(cx, L + 1.57, 0.0),
          scale=(1.0, 0.7), cap_start=True)
    return Weapon("CombatKnife", m, {
        "blade_black": blade("blade_black", (0.2, 0.21, 0.22), "brushed_steel", gloss=0.5, spec=(0.5, 0.5, 0.55)),
        "steel_dark": lit((0.24, 0.25, 0.26), gloss=0.7, spec=(0.6, 0.6, 0.65)),
        "rubber_olive": lit((0.4, 0.44, 0.26), gloss=0.15, texture="rubber_grip", scale=(1.0, 4.0),
                            spec=(0.1, 0.1, 0.1)),
    })


def butterfly_knife():
    m = Mesh()
    L = 2.2
    spine = lambda y: 0.16 * smoothstep(0.0, 0.7, y) ** 0.7
    edge = lambda y: -belly(y, 0.9, 0.2)
    single_edge(m, "blade_butterfly", L, spine, edge, 0.032, bevel=0.5)
    blade_uv(m, "blade_butterfly", L)
    top = L + 1.8
    for left, right in ((-0.24, -0.035), (0.035, 0.24)):
        slab(m, "titanium_purple", L + 0.05, top, lambda y, l=left, r=right: (l, r), 0.065, steps=12, bevel=0.35)
        # A row of windows along the rail.
        for k in range(5):
            yy = L + 0.35 + k * 0.3
            cx = (left + right) / 2
            for side in (-1, 1):
                lathe(m, "hole_dark", [(side * 0.066, 0.0), (side * 0.066, 0.045)], 12, axis="z",
                      origin=(cx, yy, 0.0), cap_start=False, cap_end=True)
    for y in (L + 0.12, top - 0.06):
        tube(m, "chrome", [(-0.27, y, 0.0), (0.27, y, 0.0)], [0.04, 0.04], 10)
    tube(m, "chrome", [(0.24, top - 0.05, 0.0), (0.34, top + 0.12, 0.0), (0.3, top + 0.25, 0.0)], [0.04, 0.04, 0.035], 10)
    return Weapon("ButterflyKnife", m, {
        "blade_butterfly": blade("blade_butterfly", (0.64, 0.64, 0.66), "brushed_steel", gloss=0.9),
        "titanium_purple": lit((0.45, 0.24, 0.75), gloss=0.85, spec=(0.55, 0.8, 1.0)),
        "hole_dark": SHARED["hole_dark"],
        "chrome": SHARED["chrome"],
    })


def machete():
    m = Mesh()
    L = 3.6
    spine = lambda y: 0.2 - 0.1 * (1 - clamp01(y / 0.3)) ** 2
    edge = lambda y: 0.1 - (0.62 + 0.2 * (1 - y / L)) * (1 - (1 - clamp01(y / 0.55)) ** 2)
    single_edge(m, "blade_machete", L, spine, edge, 0.035, bevel=0.3)
    blade_uv(m, "blade_machete", L)
    cx = -0.15
    grip = [(0.0, 0.17), (0.08, 0.2), (0.35, 0.19), (0.9, 0.205), (1.35, 0.23), (1.55, 0.26), (1.65, 0.2), (1.68, 0.0)]
    oval_handle(m, "polymer_black", L - 0.02, grip, thickness=0.6, x=cx)
    rivets(m, "brass", [L + 0.35, L + 0.85], 0.125, radius=0.06, x=cx)
    torus(m, "brass", (cx, L + 1.45, 0.0), 0.06, 0.02, 16, 6, axis="z")
    return Weapon("Machete", m, {
        "blade_machete": blade("blade_machete", (0.46, 0.46, 0.44), "brushed_steel", gloss=0.6, spec=(0.6, 0.6, 0.6)),
        "polymer_black": lit((0.1, 0.1, 0.09), gloss=0.3, spec=(0.2, 0.2, 0.2)),
        "brass": SHARED["brass"],
    }, icon_angle=-45.0)


def crystal_knife():
    m = Mesh()
    L = 2.5
    half = lambda y: belly(y, 1.2, 0.3, 1.6) - 0.04 * clamp01((y - 1.2) / (L - 1.2))
    double_edge(m, "blade_crystal", L, half, 0.11, steps=6)
    blade_uv(m, "blade_crystal", L)
    for x, y, r in ((0.0, L + 0.08, 0.16), (-0.3, L + 0.02, 0.1), (0.3, L + 0.02, 0.1)):
        gem(m, "crystal_violet", (x, y, 0.0), r, facets=8, axis="z", depth=0.7)
    lathe(m, "crystal_violet", [(0.0, 0.13), (0.3, 0.16), (0.9, 0.15), (1.3, 0.17), (1.4, 0.0)], 6,
          origin=(0.0, L + 0.12, 0.0), scale=(1.0, 0.8), smooth=False)
    lathe(m, "crystal_blue", [(0.0, 0.0), (0.0, 0.12), (0.12, 0.16), (0.4, 0.0)], 6, origin=(0.0, L + 1.48, 0.0),
          smooth=False, cap_start=False, phase=math.pi / 6)
    return Weapon("CrystalKnife", m, {
        "blade_crystal": blade("blade_crystal", (0.5, 0.78, 0.9), None, gloss=0.95, spec=(1.0, 1.0, 1.0),
                               emission=(0.05, 0.14, 0.2)),
        "crystal_violet": lit((0.5, 0.26, 0.85), gloss=0.95, spec=(1.0, 0.9, 1.0), emission=(0.08, 0.02, 0.14)),
        "crystal_blue": lit((0.55, 0.85, 1.0), gloss=0.95, spec=(1.0, 1.0, 1.0), emission=(0.06, 0.14, 0.2)),
    })


def sword():
    m = Mesh()
    L = 4.0
    half = lambda y: belly(y, 0.7, 0.22, 2.0) - 0.02 * clamp01(y / L)
    double_edge(m, "blade_sword", L, half, 0.06, steps=30, fuller=(0.45, 0.28))
    blade_uv(m, "blade_sword", L)
    guard_bar(m, "steel_polished", L + 0.05, 0.85, 0.075, bend=0.08, knob=1.7)
    sphere(m, "gold", (0.0, L + 0.05, -0.06), 0.07, 12, 8, scale=(1.0, 1.0, 0.5))
    sphere(m, "gold", (0.0, L + 0.05, 0.06), 0.07, 12, 8, scale=(1.0, 1.0, 0.5))
    grip = [(0.0, 0.12)]
    for i in range(1, 13):
        grip.append((i * 0.1, 0.13 + 0.008 * math.sin(i * math.pi / 2)))
    grip.append((1.25, 0.12))
    oval_handle(m, "leather_dark", L + 0.12, grip, thickness=0.85)
    lathe(m, "steel_polished", [(0.0, 0.0), (0.0, 0.1), (0.06, 0.2), (0.2, 0.2), (0.26, 0.1), (0.26, 0.0)], 20,
          origin=(0.0, L + 1.37, 0.0), scale=(1.0, 0.5), cap_start=False, cap_end=False)
    gem(m, "ruby", (0.0, L + 1.5, -0.1), 0.08, facets=8, axis="z", depth=0.6)
    return Weapon("Sword", m, {
        "blade_sword": blade("blade_sword", (0.62, 0.65, 0.7), "brushed_steel", gloss=0.9),
        "steel_polished": SHARED["steel_polished"],
        "gold": SHARED["gold"],
        "leather_dark": lit((0.55, 0.42, 0.38), gloss=0.25, texture="leather_wrap", scale=(1.0, 1.5)),
        "ruby": SHARED["ruby"],
    }, lean=10.0)


def neon_knife():
    m = Mesh()
    L = 2.6
    spine = lambda y: 0.18
    edge = lambda y: 0.18 - 0.5 * clamp01(y / 0.42)
    single_edge(m, "blade_neon", L, spine, edge, 0.045, bevel=0.3, tip_round=0.2)
    blade_uv(m, "blade_neon", L)
    edge_strip(m, "neon_cyan", L, edge, 0.07, 0.035, 0.04)
    cx = -0.07
    oval_handle(m, "carbon", L + 0.02, [(0.0, 0.2), (0.1, 0.21), (0.7, 0.2), (1.3, 0.215), (1.5, 0.2), (1.55, 0.0)],
                thickness=0.6, x=cx)
    for y in (L + 0.25, L + 0.8, L + 1.35):
        ring_band(m, "neon_magenta", y, 0.225, 0.05, thickness=0.62, x=cx)
    return Weapon("NeonKnife", m, {
        "blade_neon": blade("blade_neon", (0.13, 0.14, 0.17), None, gloss=0.85, spec=(0.7, 0.75, 0.9)),
        "neon_cyan": unlit((0.35, 1.0, 1.0)),
        "carbon": lit((0.5, 0.5, 0.55), gloss=0.7, texture="carbon", scale=(2.0, 6.0), spec=(0.6, 0.6, 0.7)),
        "neon_magenta": unlit((1.0, 0.25, 0.85)),
    })


def golden_knife():
    m = Mesh()
    L = 2.6
    spine = lambda y: 0.04 + 0.16 * smoothstep(0.0, 1.2, y) - 0.05 * math.sin(clamp01(y / L) * math.pi)
    edge = lambda y: 0.04 - belly(y, 1.0, 0.42) + 0.06 * math.sin(clamp01(y / L) * math.pi) ** 2
    single_edge(m, "blade_gold", L, spine, edge, 0.04, bevel=0.45)
    blade_uv(m, "blade_gold", L)
    cx = -0.1
    guard = Mesh()
    guard_bar(guard, "gold", L + 0.06, 0.5, 0.07, bend=-0.1, knob=1.8)
    gem(guard, "ruby", (0.0, L + 0.06, -0.07), 0.07, facets=8, axis="z", depth=0.5)
    m.extend(guard.transformed(lambda p: (p[0] + cx, p[1], p[2]), lambda n: n))
    oval_handle(m, "ivory", L + 0.12, [(0.0, 0.15), (0.3, 0.17), (0.8, 0.16), (1.2, 0.18), (1.35, 0.17), (1.4, 0.0)],
                thickness=0.8, x=cx)
    for y in (L + 0.18, L + 0.75, L + 1.3):
        ring_band(m, "gold", y, 0.185, 0.07, thickness=0.82, x=cx)
    sphere(m, "gold", (cx, L + 1.58, 0.0), 0.16, 16, 10, scale=(1.0, 1.1, 0.85))
    gem(m, "emerald", (cx, L + 1.6, -0.13), 0.07, facets=8, axis="z", depth=0.5)
    return Weapon("GoldenKnife", m, {
        "blade_gold": blade("blade_gold", (0.86, 0.64, 0.26), "brushed_steel", gloss=0.9, spec=(1.0, 0.88, 0.55)),
        "gold": SHARED["gold"],
        "ruby": SHARED["ruby"],
        "ivory": lit((0.95, 0.92, 0.84), gloss=0.5, spec=(0.5, 0.5, 0.45)),
        "emerald": lit((0.1, 0.75, 0.35), gloss=0.95, spec=(0.8, 1.0, 0.8), emission=(0.0, 0.1, 0.04)),
    })


def hammer():
    """Built to the weapon rig's hammer pivot: it hangs from the pivot's origin, the head at the
    bottom, so that with the pivot turned down the head lands on the weapon holder's origin."""
    m = Mesh()
    h = -3.2
    lathe(m, "wood_ash", [(0.0, 0.0), (0.0, 0.12), (0.15, 0.13), (1.4, 0.14), (2.2, 0.15), (2.45, 0.16)], 18,
          origin=(0.0, h + 0.55, 0.0), scale=(1.0, 0.75), cap_start=False)
    grip = [(0.0, 0.16)]
    for i in range(1, 9):
        grip.append((i * 0.1, 0.175 + 0.01 * math.sin(i * math.pi)))
    grip.append((0.9, 0.18))
    grip.append((0.95, 0.0))
    lathe(m, "rubber_black", grip, 18, origin=(0.0, h + 2.95, 0.0), scale=(1.0, 0.8), v_scale=1.0)
    # Head along z: the striking face towards -z, the claw towards +z.
    lathe(m, "steel_head", [(-0.8, 0.0), (-0.8, 0.26), (-0.76, 0.31), (-0.5, 0.29), (-0.25, 0.24), (0.25, 0.26),
                            (0.3, 0.0)], 16, axis="z", origin=(0.0, h + 0.42, 0.05), scale=(1.0, 1.0), smooth=True,
          cap_start=False, cap_end=False)
    for side in (-1, 1):
        # The claw curves back towards the handle and splits into two prongs.
        tube(m, "steel_head", [(side * 0.05, h + 0.42, 0.22), (side * 0.08, h + 0.52, 0.55), (side * 0.11, h + 0.72, 0.85),
                               (side * 0.13, h + 1.0, 1.02)], [0.13, 0.1, 0.075, 0.035], 10, flatten=0.65)
    return Weapon("Hammer", m, {
        "steel_head": lit((0.4, 0.41, 0.45), gloss=0.85, spec=(0.9, 0.9, 0.95)),
        "wood_ash": lit((1.0, 1.0, 1.0), gloss=0.35, texture="wood_ash_handle"),
        "rubber_black": lit((0.12, 0.12, 0.13), gloss=0.2, texture="rubber_grip", scale=(1.0, 2.0),
                            spec=(0.1, 0.1, 0.1)),
    }, lean=0.0, icon_angle=-45.0)


# Material descriptions, turned into material assets by make_skins.py.
def blade(name, base, texture, gloss=0.85, spec=(0.95, 0.95, 1.0), scale=(1.0, 1.0), emission=None):
    return {"kind": "blade", "base": base, "texture": texture, "gloss": gloss, "spec": spec, "scale": scale,
            "emission": emission}


def lit(color, gloss=0.5, spec=(0.3, 0.3, 0.3), texture=None, scale=(1.0, 1.0), emission=None):
    return {"kind": "lit", "color": color, "gloss": gloss, "spec": spec, "texture": texture, "scale": scale,
            "emission": emission}


def unlit(color):
    return {"kind": "unlit", "color": color}


# Fittings used by more than one weapon.
SHARED = {
    "steel_satin": lit((0.56, 0.57, 0.6), gloss=0.8, spec=(0.9, 0.9, 0.9)),
    "steel_polished": lit((0.6, 0.61, 0.64), gloss=0.9, spec=(1.0, 1.0, 1.0)),
    "brass": lit((0.74, 0.54, 0.24), gloss=0.85, spec=(1.0, 0.84, 0.52)),
    "chrome": lit((0.62, 0.63, 0.66), gloss=0.95, spec=(1.0, 1.0, 1.0)),
    "hole_dark": lit((0.04, 0.04, 0.05), gloss=0.0, spec=(0.0, 0.0, 0.0)),
    "gold": lit((0.88, 0.64, 0.24), gloss=0.9, spec=(1.0, 0.85, 0.5)),
    "ruby": lit((0.85, 0.05, 0.12), gloss=0.95, spec=(1.0, 0.8, 0.8), emission=(0.15, 0.0, 0.02)),
}

# Unlock order, which is also the shop order: (skin index, builder).
SKINS = [
    (1, kitchen_knife),
    (2, chef_knife),
    (3, cleaver),
    (4, dagger),
    (5, pizza_cutter),
    (6, combat_knife),
    (7, butterfly_knife),
    (8, machete),
    (9, crystal_knife),
    (10, sword),
    (11, neon_knife),
    (12, golden_knife),
]
