"""Generates the gameplay textures: table woods, cloth, decals and particle sprites.

Run from the repository root: python3 tools/gameplayassets/make_textures.py
Writes assets/gameplay/textures/*.png (committed; the game never runs this).
"""
import math
import os
import random

from png import ValueNoise, clamp01, fbm, mix, to_byte, write_png

OUT = os.path.join("assets", "gameplay", "textures")


def wood(name, light, dark, seam, seed, planks=4, size=512):
    rng = random.Random(seed)
    grain = [ValueNoise(seed + i, 8, 2) for i in range(3)]
    fine = ValueNoise(seed + 7, 128, 2)
    knots = [(rng.random(), rng.random(), 0.02 + rng.random() * 0.025) for _ in range(5)]
    plank_w = size // planks
    plank_shift = [rng.random() for _ in range(planks)]
    plank_tint = [0.9 + rng.random() * 0.2 for _ in range(planks)]
    px = bytearray(size * size * 4)
    for y in range(size):
        v = y / size
        for x in range(size):
            u = x / size
            p = min(x // plank_w, planks - 1)
            lu = (x - p * plank_w) / plank_w
            # Grain runs along v: stretch the noise, then ring it.
            vv = (v + plank_shift[p]) % 1.0
            n = fbm(grain, u * 8, vv * 2)
            ring = 0.5 + 0.5 * math.sin((lu * 2.5 + n * 4.0) * math.pi * 2)
            ring = ring ** 4
            streak = fine.sample(u * 128, vv * 2)
            t = clamp01(0.2 + 0.35 * n + 0.3 * ring + 0.25 * streak)
            for kx, ky, kr in knots:
                dx = (u - kx) * 1.0
                dy = ((v - ky + 0.5) % 1.0 - 0.5) * 0.5
                d = math.sqrt(dx * dx + dy * dy)
                if d < kr * 2.5:
                    t = clamp01(t + (1 - d / (kr * 2.5)) ** 2 * 0.8)
            c = mix(light, dark, t)
            c = tuple(ch * plank_tint[p] for ch in c)
            # Seams between planks and a butt joint in each plank.
            lx = x - p * plank_w
            edge = min(lx, min(plank_w, size - p * plank_w) - 1 - lx)
            joint = abs(((v + plank_shift[p] * 0.7) % 1.0) - 0.5) * size
            if edge < 2 or joint < 1.5:
                c = mix(c, seam, 0.85)
            elif edge < 4:
                c = mix(c, seam, 0.3)
            i = (y * size + x) * 4
            px[i:i + 4] = bytes((to_byte(c[0]), to_byte(c[1]), to_byte(c[2]), 255))
    write_png(os.path.join(OUT, name), size, size, px)


def gingham(name, base, stripe, size=256, checks=8):
    noise = [ValueNoise(91 + i, 16) for i in range(3)]
    px = bytearray(size * size * 4)
    cell = size // checks
    for y in range(size):
        for x in range(size):
            a = ((x // (cell // 2)) % 2) == 0
            b = ((y // (cell // 2)) % 2) == 0
            k = (0.55 if a else 0.0) + (0.55 if b else 0.0)
            c = mix(base, stripe, min(1.0, k))
            weave = 0.93 + 0.07 * fbm(noise, x / 8.0, y / 8.0) + (0.03 if (x + y) % 2 else 0)
            c = tuple(ch * weave for ch in c)
            i = (y * size + x) * 4
            px[i:i + 4] = bytes((to_byte(c[0]), to_byte(c[1]), to_byte(c[2]), 255))
    write_png(os.path.join(OUT, name), size, size, px)


def decal(name, size, shade):
    """shade(u, v) -> (r, g, b, a) with u, v in -1..1."""
    px = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            u = (x + 0.5) / size * 2 - 1
            v = (y + 0.5) / size * 2 - 1
            r, g, b, a = shade(u, v)
            i = (y * size + x) * 4
            px[i:i + 4] = bytes((to_byte(r), to_byte(g), to_byte(b), to_byte(a)))
    write_png(os.path.join(OUT, name), size, size, px)


def smooth(edge0, edge1, x):
    t = clamp01((x - edge0) / (edge1 - edge0))
    return t * t * (3 - 2 * t)


def aim_sharp(u, v):
    d = math.hypot(u, v)
    ring = 1 - smooth(0.04, 0.09, abs(d - 0.78))
    dot = 1 - smooth(0.14, 0.2, d)
    cross = 0.0
    if d < 0.62 and d > 0.3:
        cross = (1 - smooth(0.03, 0.06, abs(u))) + (1 - smooth(0.03, 0.06, abs(v)))
    a = clamp01(max(ring, dot, cross)) * 0.9
    return (1.0, 0.18, 0.15, a)


def aim_blunt(u, v):
    d = math.hypot(u, v)
    ring = 1 - smooth(0.05, 0.1, abs(d - 0.8))
    inner = (1 - smooth(0.5, 0.56, d)) * 0.25
    ticks = 0.0
    ang = math.atan2(v, u)
    if 0.55 < d < 0.7 and abs(math.sin(ang * 2)) < 0.12:
        ticks = 1.0
    a = clamp01(max(ring, inner, ticks)) * 0.9
    return (1.0, 0.75, 0.15, a)


def blotch(seed, color, radius=0.7, rough=0.35, drops=7, dark_core=0.3):
    rng = random.Random(seed)
    noise = [ValueNoise(seed + i, 6) for i in range(3)]
    spots = [(rng.uniform(-0.85, 0.85), rng.uniform(-0.85, 0.85), rng.uniform(0.04, 0.12)) for _ in range(drops)]

    def shade(u, v):
        ang = math.atan2(v, u)
        n = fbm(noise, (math.cos(ang) + 1) * 3, (math.sin(ang) + 1) * 3)
        edge = radius * (1 - rough + rough * 2 * n)
        d = math.hypot(u, v)
        a = 1 - smooth(edge - 0.05, edge, d)
        for sx, sy, sr in spots:
            a = max(a, 1 - smooth(sr - 0.02, sr, math.hypot(u - sx, v - sy)))
        core = 1 - dark_core * (1 - smooth(0, edge, d))
        return (color[0] * core, color[1] * core, color[2] * core, a * color[3])

    return shade


def knife_mark(u, v):
    # A short dark slit with splinters either side.
    slit = (1 - smooth(0.05, 0.1, abs(v))) * (1 - smooth(0.55, 0.75, abs(u)))
    chips = 0.0
    for k in range(-3, 4):
        cx = k * 0.17
        chips = max(chips, (1 - smooth(0.02, 0.05, abs(u - cx - v * 0.4))) * (1 - smooth(0.1, 0.25, abs(v))) * 0.5)
    a = clamp01(max(slit, chips))
    return (0.12, 0.07, 0.04, a * 0.85)


def crack(u, v):
    # Star of cracks from a dented centre (hammer marks).
    d = math.hypot(u, v)
    ang = math.atan2(v, u)
    rays = 0.0
    for k in range(7):
        a0 = k * 2 * math.pi / 7 + 0.3 * math.sin(k * 5.1)
        da = math.atan2(math.sin(ang - a0), math.cos(ang - a0))
        width = 0.05 * (1 - d) + 0.008
        rays = max(rays, (1 - smooth(width * 0.5, width, abs(da) * d)) * (1 - smooth(0.6, 0.95, d)))
    dent = (1 - smooth(0.12, 0.22, d)) * 0.9
    a = clamp01(max(rays, dent))
    return (0.1, 0.07, 0.05, a * 0.9)


def soft_dot(u, v):
    d = math.hypot(u, v)
    a = (1 - smooth(0.0, 1.0, d)) ** 1.5
    return (1, 1, 1, a)


def chip(u, v):
    # An irregular flake: a rotated ellipse with a bright top edge.
    x = u * 0.8 + v * 0.6
    y = -u * 0.6 + v * 0.8
    d = math.hypot(x / 0.9, y / 0.45)
    a = 1 - smooth(0.85, 1.0, d)
    light = 0.75 + 0.25 * clamp01(-y * 2)
    return (light, light, light, a)


def shard(u, v):
    # A glass sliver: a sharp triangle, brighter along one edge.
    inside = v > -0.8 and abs(u) < (v + 0.8) * 0.35
    a = 1.0 if inside else 0.0
    shine = 0.7 + 0.3 * clamp01(1 - abs(u) * 4)
    return (shine, shine, 1.0, a * 0.9)


def main():
    os.makedirs(OUT, exist_ok=True)
    wood("wood_oak.png", (0.78, 0.56, 0.33), (0.46, 0.28, 0.13), (0.22, 0.12, 0.05), seed=11)
    wood("wood_walnut.png", (0.47, 0.3, 0.18), (0.22, 0.12, 0.06), (0.09, 0.05, 0.02), seed=23)
    wood("wood_birch.png", (0.93, 0.86, 0.72), (0.74, 0.62, 0.45), (0.45, 0.36, 0.25), seed=37, planks=3)
    wood("wood_workbench.png", (0.66, 0.52, 0.36), (0.38, 0.27, 0.16), (0.16, 0.1, 0.05), seed=53, planks=5)
    gingham("cloth_gingham.png", (0.97, 0.96, 0.93), (0.82, 0.16, 0.16))
    decal("aim_sharp.png", 128, aim_sharp)
    decal("aim_blunt.png", 128, aim_blunt)
    decal("hit_mark_knife.png", 128, knife_mark)
    decal("hit_mark_crack.png", 128, crack)
    decal("wound_cut.png", 128, blotch(5, (0.62, 0.02, 0.03, 0.95), radius=0.45, rough=0.4, drops=5))
    decal("wound_bruise.png", 128, blotch(9, (0.38, 0.1, 0.32, 0.7), radius=0.75, rough=0.15, drops=0, dark_core=0.5))
    decal("splat_red.png", 128, blotch(13, (0.85, 0.08, 0.12, 0.9)))
    decal("splat_orange.png", 128, blotch(17, (1.0, 0.55, 0.05, 0.9)))
    decal("splat_green.png", 128, blotch(19, (0.55, 0.8, 0.15, 0.9)))
    decal("splat_yellow.png", 128, blotch(29, (1.0, 0.88, 0.25, 0.9)))
    decal("splat_glass.png", 128, blotch(31, (0.85, 0.95, 1.0, 0.45), rough=0.6, drops=12, dark_core=0.0))
    decal("particle_soft.png", 64, soft_dot)
    decal("particle_chip.png", 64, chip)
    decal("particle_shard.png", 64, shard)


if __name__ == "__main__":
    main()
