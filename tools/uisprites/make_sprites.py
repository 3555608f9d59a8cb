#!/usr/bin/python3
"""Draws the screens' sprites into assets/ui/sprites/ (PNG) with their nine-slice descriptions (JSON).

Buttons, panels and icons are drawn white (with grey where they should come out darker), so that a
screen tints one picture into every colour of the palette: a green play button and a purple video
button are the same sprite. The picture texts of the hit and miss reactions and the title are
drawn in colour from Noto Sans Display Bold.

    /usr/bin/python3 tools/uisprites/make_sprites.py [--only name,name]

Needs python3-fonttools (Debian) and fonts-noto-core; the output is committed.
"""

import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import glyphs  # noqa: E402
import shapes as S  # noqa: E402
from raster import Image, same_orientation  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "ui", "sprites")

WHITE = (1.0, 1.0, 1.0, 1.0)
EDGE = (0.70, 0.70, 0.72, 1.0)  # the darker bottom edge, once tinted


def hex_color(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def vertical(c0, c1, y0, y1):
    def paint(x, y):
        t = min(1.0, max(0.0, (y - y0) / float(y1 - y0)))
        return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))

    return paint


SPRITES = {}


def sprite(name, border=None):
    def register(fn):
        SPRITES[name] = (fn, border)
        return fn

    return register


# --- nine-sliced frames ----------------------------------------------------------------------------


@sprite("button", border=(56, 64, 56, 56))
def button():
    img = Image(160, 160)
    img.fill([S.rounded_rect(0, 4, 160, 156, 50)], EDGE)
    img.fill([S.rounded_rect(0, 0, 160, 142, 50)], vertical(WHITE, (0.93, 0.93, 0.95, 1.0), 0, 142))
    # a soft shine along the top
    img.fill([S.rounded_rect(18, 10, 124, 30, 15)], (1.0, 1.0, 1.0, 0.35))
    return img


@sprite("panel", border=(72, 80, 72, 72))
def panel():
    img = Image(192, 192)
    img.fill([S.rounded_rect(0, 6, 192, 186, 64)], (0.84, 0.86, 0.92, 1.0))
    img.fill([S.rounded_rect(0, 0, 192, 178, 64)], WHITE)
    return img


@sprite("pill", border=(28, 28, 28, 28))
def pill():
    img = Image(56, 56)
    img.fill([S.rounded_rect(0, 0, 56, 56, 28)], WHITE)
    return img


@sprite("cell_outline", border=(44, 44, 44, 44))
def cell_outline():
    img = Image(128, 128)
    img.fill([S.rounded_rect(0, 0, 128, 128, 40)], WHITE)
    img.fill([S.rounded_rect(10, 10, 108, 108, 31)], WHITE, mode="erase")
    return img


@sprite("cell", border=(44, 52, 44, 44))
def cell():
    img = Image(128, 128)
    img.fill([S.rounded_rect(0, 6, 128, 122, 40)], EDGE)
    img.fill([S.rounded_rect(0, 0, 128, 114, 40)], WHITE)
    return img


@sprite("switch_track", border=(48, 48, 48, 48))
def switch_track():
    img = Image(96, 96)
    img.fill([S.rounded_rect(0, 0, 96, 96, 48, seg=16)], WHITE)
    return img


# The switch's active background is faded through white, so its green is in the picture itself.
@sprite("switch_on", border=(48, 48, 48, 48))
def switch_on():
    img = Image(96, 96)
    img.fill([S.rounded_rect(0, 0, 96, 96, 48, seg=16)], vertical(hex_color("#4CD964"), hex_color("#2FB24C"), 0, 96))
    return img


@sprite("switch_knob")
def switch_knob():
    img = Image(96, 96)
    img.fill([S.circle(48, 52, 42)], (0.0, 0.0, 0.1, 0.25))
    img.fill([S.circle(48, 47, 40)], vertical(WHITE, (0.92, 0.92, 0.95, 1.0), 8, 88))
    return img


# --- bars (drawn at their size on screen, so a horizontal fill cuts them cleanly) -------------------


@sprite("bar")
def bar():
    img = Image(760, 56)
    img.fill([S.rounded_rect(0, 0, 760, 56, 28, seg=20)], WHITE)
    return img


@sprite("bar_fill")
def bar_fill():
    img = Image(760, 56)
    img.fill([S.rounded_rect(0, 0, 760, 56, 28, seg=20)], vertical(WHITE, (0.82, 0.82, 0.85, 1.0), 0, 56))
    img.fill([S.rounded_rect(16, 7, 728, 12, 6)], (1.0, 1.0, 1.0, 0.45))
    return img


@sprite("gradient")
def gradient():
    img = Image(8, 256)
    img.fill([[(0, 0), (8, 0), (8, 256), (0, 256)]], vertical(WHITE, (1.0, 1.0, 1.0, 0.0), 0, 256))
    return img


@sprite("gradient_up")
def gradient_up():
    img = Image(8, 256)
    img.fill([[(0, 0), (8, 0), (8, 256), (0, 256)]], vertical((1.0, 1.0, 1.0, 0.0), WHITE, 0, 256))
    return img


# --- round things ----------------------------------------------------------------------------------


@sprite("circle")
def circle():
    img = Image(128, 128)
    img.fill([S.circle(64, 64, 63)], WHITE)
    return img


@sprite("round_button")
def round_button():
    img = Image(144, 144)
    img.fill([S.circle(72, 76, 68)], EDGE)
    img.fill([S.circle(72, 68, 68)], vertical(WHITE, (0.93, 0.93, 0.95, 1.0), 0, 136))
    return img


@sprite("glow")
def glow():
    img = Image(256, 256)

    def paint(x, y):
        d = math.hypot(x - 128, y - 128) / 128.0
        a = max(0.0, 1.0 - d) ** 2
        return (1.0, 1.0, 1.0, a)

    img.fill([[(0, 0), (256, 0), (256, 256), (0, 256)]], paint)
    return img


def rays():
    size = 768
    c = size / 2
    img = Image(size, size)
    n = 14
    wedges = []
    for i in range(n):
        a = 2 * math.pi * i / n
        half = math.pi / n * 0.55
        wedges.append([(c, c), (c + math.cos(a - half) * c * 1.5, c + math.sin(a - half) * c * 1.5),
                       (c + math.cos(a + half) * c * 1.5, c + math.sin(a + half) * c * 1.5)])

    def paint(x, y):
        d = math.hypot(x - c, y - c) / c
        a = max(0.0, 1.0 - d) ** 1.3 * 0.9
        return (1.0, 1.0, 1.0, a)

    img.fill(same_orientation(wedges), paint, ss=3)
    return img


@sprite("rays_quarter")
def rays_quarter():
    # The rays are mirror images left to right and top to bottom: the screens draw the top-left
    # quarter four times, mirrored, for a quarter of the texture memory.
    full = rays()
    q = Image(full.w // 2, full.h // 2)
    row = q.w * 4
    for y in range(q.h):
        q.px[y * row:(y + 1) * row] = full.px[y * full.w * 4:y * full.w * 4 + row]
    return q


# --- icons, 128 x 128, white --------------------------------------------------------------------


def icon(name):
    return sprite("icon_" + name)


@icon("play")
def icon_play():
    img = Image(128, 128)
    tri = [(40, 22), (108, 64), (40, 106)]
    # rounded corners: a triangle grown by discs at its corners
    img.fill(same_orientation([S.scaled(tri, 62, 64, 0.86)] + [S.circle(x, y, 9) for x, y in S.scaled(tri, 62, 64, 0.86)]),
             WHITE)
    img.fill(same_orientation(S.stroke(S.scaled(tri, 62, 64, 0.86) + [S.scaled(tri, 62, 64, 0.86)[0]], 18)), WHITE)
    return img


@icon("gear")
def icon_gear():
    img = Image(128, 128)
    img.fill([S.gear(64, 64, 60, 45, teeth=8, tooth_frac=0.95)], WHITE)
    img.fill([S.circle(64, 64, 19)], WHITE, mode="erase")
    return img


@icon("bag")
def icon_bag():
    img = Image(128, 128)
    img.fill([S.arc_band(64, 44, 22, 9, math.pi, 2 * math.pi, round_caps=True)], WHITE)
    img.fill([S.rounded_rect(18, 40, 92, 76, 14)], WHITE)
    img.fill([S.circle(46, 58, 6), S.circle(82, 58, 6)], WHITE, mode="erase")
    return img


@icon("video")
def icon_video():
    img = Image(128, 128)
    img.fill([S.rounded_rect(10, 32, 80, 64, 16)], WHITE)
    img.fill([[(84, 64), (118, 38), (118, 90)]], WHITE)
    img.fill(same_orientation(S.stroke([(84, 64), (118, 38), (118, 90), (84, 64)], 10)), WHITE)
    img.fill([[(42, 50), (62, 64), (42, 78)]], WHITE, mode="erase")
    return img


def _speaker(img):
    img.fill([[(14, 48), (36, 48), (62, 24), (62, 104), (36, 80), (14, 80)]], WHITE)
    img.fill(same_orientation(S.stroke([(14, 48), (36, 48), (62, 24), (62, 104), (36, 80), (14, 80), (14, 48)], 8)),
             WHITE)


@icon("sound_on")
def icon_sound_on():
    img = Image(128, 128)
    _speaker(img)
    img.fill([S.arc_band(62, 64, 22, 9, -0.9, 0.9)], WHITE)
    img.fill([S.arc_band(62, 64, 42, 9, -0.95, 0.95)], WHITE)
    return img


@icon("sound_off")
def icon_sound_off():
    img = Image(128, 128)
    _speaker(img)
    img.fill(same_orientation(S.stroke([(80, 46), (114, 82)], 11)), WHITE)
    img.fill(same_orientation(S.stroke([(114, 46), (80, 82)], 11)), WHITE)
    return img


def _phone(img):
    img.fill([S.rounded_rect(40, 14, 48, 100, 12)], WHITE)
    img.fill([S.rounded_rect(48, 26, 32, 70, 4)], WHITE, mode="erase")
    img.fill([S.circle(64, 104, 4)], WHITE, mode="erase")


@icon("vibration_on")
def icon_vibration_on():
    img = Image(128, 128)
    _phone(img)
    for side in (-1, 1):
        x = 64 + side * 38
        img.fill(same_orientation(S.stroke([(x, 40), (x + side * 8, 52), (x, 64), (x + side * 8, 76), (x, 88)], 7)),
                 WHITE)
    return img


@icon("vibration_off")
def icon_vibration_off():
    img = Image(128, 128)
    _phone(img)
    img.fill(same_orientation(S.stroke([(18, 18), (110, 110)], 18)), WHITE, mode="erase")
    img.fill(same_orientation(S.stroke([(22, 22), (106, 106)], 9)), WHITE)
    return img


@icon("lock")
def icon_lock():
    img = Image(128, 128)
    img.fill([S.arc_band(64, 50, 24, 12, math.pi, 2 * math.pi, round_caps=False)], WHITE)
    img.fill([[(28, 50), (40, 50), (40, 60), (28, 60)], [(88, 50), (100, 50), (100, 60), (88, 60)]], WHITE)
    img.fill([S.rounded_rect(22, 56, 84, 62, 14)], WHITE)
    img.fill([S.circle(64, 80, 8)], WHITE, mode="erase")
    img.fill([[(60, 82), (68, 82), (70, 100), (58, 100)]], WHITE, mode="erase")
    return img


@icon("heart")
def icon_heart():
    img = Image(128, 128)
    img.fill([S.heart(64, 62, 112)], WHITE)
    img.fill([S.ellipse(40, 44, 11, 7)], (1.0, 1.0, 1.0, 0.0))
    return img


@icon("heart_empty")
def icon_heart_empty():
    img = Image(128, 128)
    img.fill([S.heart(64, 62, 112)], WHITE)
    img.fill([S.scaled(S.heart(64, 62, 112), 64, 60, 0.72)], WHITE, mode="erase")
    return img


@icon("check")
def icon_check():
    img = Image(128, 128)
    img.fill(same_orientation(S.stroke([(24, 66), (52, 94), (106, 36)], 22)), WHITE)
    return img


@icon("cross")
def icon_cross():
    img = Image(128, 128)
    img.fill(same_orientation(S.stroke([(30, 30), (98, 98)], 22) + S.stroke([(98, 30), (30, 98)], 22)), WHITE)
    return img


@icon("shield")
def icon_shield():
    img = Image(128, 128)
    outline = [(64, 10)] + S.cubic((64, 10), (84, 22), (100, 24), (112, 24)) + \
        S.cubic((112, 24), (114, 70), (96, 100), (64, 120)) + \
        S.cubic((64, 120), (32, 100), (14, 70), (16, 24)) + S.cubic((16, 24), (28, 24), (44, 22), (64, 10))
    img.fill([outline[:-1]], WHITE)
    img.fill(same_orientation(S.stroke([(42, 64), (58, 80), (88, 48)], 13)), WHITE, mode="erase")
    return img


@icon("restart")
def icon_restart():
    img = Image(128, 128)
    img.fill([S.arc_band(64, 66, 38, 16, -1.2, 4.2, round_caps=False)], WHITE)
    a = -1.2
    tip = (64 + math.cos(a) * 38, 66 + math.sin(a) * 38)
    img.fill([[(tip[0] - 22, tip[1] - 20), (tip[0] + 26, tip[1] + 2), (tip[0] - 12, tip[1] + 30)]], WHITE)
    return img


@icon("star")
def icon_star():
    img = Image(128, 128)
    star = S.polygon_star(64, 68, 58, 25)
    img.fill([star] + [S.circle(x, y, 3) for x, y in star[::2]], WHITE)
    return img


@icon("question")
def icon_question():
    font = glyphs.Font("NotoSansDisplay-Bold.ttf")
    contours, _ = font.text_contours("?", 140, 0, 0)
    x0, y0, x1, y1 = _contour_bounds(contours)
    contours, _ = font.text_contours("?", 140, 64 - (x0 + x1) / 2, 64 - (y0 + y1) / 2)
    img = Image(128, 128)
    img.fill(contours, WHITE)
    return img


def _contour_bounds(contours):
    xs = [p[0] for c in contours for p in c]
    ys = [p[1] for c in contours for p in c]
    return min(xs), min(ys), max(xs), max(ys)


# --- picture texts -------------------------------------------------------------------------------


def word_picture(text, top, bottom, outline, size=150, tilt=-0.08):
    font = glyphs.Font("NotoSansDisplay-Bold.ttf")
    contours, width = font.text_contours(text, size, 0, 0, tracking=0.01)
    x0, y0, x1, y1 = _contour_bounds(contours)
    pad = 26
    w = int(math.ceil(x1 - x0)) + 2 * pad
    h = int(math.ceil(y1 - y0)) + 2 * pad
    cx, cy = w / 2, h / 2
    placed = [S.rotated(S.translated(c, pad - x0, pad - y0), cx, cy, tilt) for c in contours]
    # keep the tilted word inside the picture
    px0, py0, px1, py1 = _contour_bounds(placed)
    dx, dy = pad - px0, pad - py0
    w = int(math.ceil(px1 - px0)) + 2 * pad
    h = int(math.ceil(py1 - py0)) + 2 * pad
    placed = [S.translated(c, dx, dy) for c in placed]
    fill = Image(w, h)
    # a drop shadow under the word, then the word with a light-to-deep gradient
    fill.fill([S.translated(c, 0, 9) for c in placed], outline)
    fill.fill(placed, vertical(top, bottom, pad, h - pad))
    out = fill.outlined(9, outline)
    # a shine across the upper half of the letters
    shine = Image(w, h)
    shine.fill(placed, (1.0, 1.0, 1.0, 1.0))
    for y in range(h):
        fade = 0.32 if pad <= y < pad + (h - 2 * pad) * 0.38 else 0.0
        for x in range(w):
            i = (y * w + x) * 4
            k = shine.px[i + 3] * fade
            if k > 0:
                j = i
                for c in range(3):
                    out.px[j + c] = out.px[j + c] * (1 - k) + k * out.px[j + 3]
    return out


HIT_TOP, HIT_BOTTOM = hex_color("#FFF36B"), hex_color("#FF9F1C")
MISS_TOP, MISS_BOTTOM = hex_color("#FF8A8A"), hex_color("#E0203A")
OUTLINE = hex_color("#2B1B4A")

for _word in ("NICE!", "GREAT!", "COOL!", "PERFECT!"):
    SPRITES["hit_" + _word.strip("!").lower()] = (
        (lambda w: lambda: word_picture(w, HIT_TOP, HIT_BOTTOM, OUTLINE))(_word), None)
for _word in ("OUCH!", "OOPS!", "MISS!"):
    SPRITES["miss_" + _word.strip("!").lower()] = (
        (lambda w: lambda: word_picture(w, MISS_TOP, MISS_BOTTOM, OUTLINE, tilt=0.07))(_word), None)


@sprite("title")
def title():
    top = word_picture("STAB", hex_color("#FFFFFF"), hex_color("#D6E4FF"), OUTLINE, size=230, tilt=-0.05)
    bottom = word_picture("THE HAND", hex_color("#FFE14D"), hex_color("#FF8A00"), OUTLINE, size=150, tilt=-0.05)
    w = max(top.w, bottom.w)
    img = Image(w, top.h + bottom.h - 40)
    img.draw_image(top, (w - top.w) // 2, 0)
    img.draw_image(bottom, (w - bottom.w) // 2, top.h - 40)
    return img


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--only", default="")
    args = parser.parse_args()
    only = set(filter(None, args.only.split(",")))
    os.makedirs(OUT, exist_ok=True)
    for name, (fn, border) in SPRITES.items():
        if only and name not in only:
            continue
        img = fn()
        img.save(os.path.join(OUT, name + ".png"))
        if border:
            left, bottom, right, top = border
            # The nine-slice border (left, bottom, right, top) rides beside the picture.
            with open(os.path.join(OUT, name + ".sprite.json"), "w") as f:
                json.dump({"border": [left, bottom, right, top]}, f)
                f.write("\n")
        print("%-20s %4d x %d" % (name, img.w, img.h))


if __name__ == "__main__":
    main()
