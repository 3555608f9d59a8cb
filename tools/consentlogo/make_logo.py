#!/usr/bin/python3
"""Draws assets/consent/NerioLogo.png, the company logo of the consent window: a rounded badge with
the studio's initial on a warm diagonal gradient. Drawn at 4x and scaled down for clean edges.

    /usr/bin/python3 tools/consentlogo/make_logo.py
"""

import pathlib

from PIL import Image, ImageDraw, ImageFilter, ImageFont

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUTPUT = ROOT / "assets" / "consent" / "NerioLogo.png"
FONT = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"
SIZE = 256
SCALE = 4
TOP, BOTTOM = (255, 122, 69), (214, 36, 92)


def main():
    big = SIZE * SCALE
    gradient = Image.new("RGBA", (big, big))
    pixels = gradient.load()
    for y in range(big):
        for x in range(big):
            t = (x + y) / (2 * (big - 1))
            pixels[x, y] = tuple(round(a + (b - a) * t) for a, b in zip(TOP, BOTTOM)) + (255,)

    inset = 8 * SCALE
    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).rounded_rectangle((inset, inset, big - inset, big - inset), radius=56 * SCALE, fill=255)

    shadow = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    ImageDraw.Draw(shadow).rounded_rectangle((inset, inset + 6 * SCALE, big - inset, big - inset + 6 * SCALE),
                                             radius=56 * SCALE, fill=(60, 10, 30, 90))
    shadow = shadow.filter(ImageFilter.GaussianBlur(6 * SCALE))

    badge = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    badge.paste(gradient, (0, 0), mask)
    draw = ImageDraw.Draw(badge)
    font = ImageFont.truetype(FONT, 170 * SCALE)
    draw.text((big / 2, big / 2 + 4 * SCALE), "N", font=font, fill=(255, 255, 255, 255), anchor="mm")

    logo = Image.alpha_composite(shadow, badge).resize((SIZE, SIZE), Image.LANCZOS)
    OUTPUT.parent.mkdir(parents=True, exist_ok=True)
    logo.save(OUTPUT, optimize=True)
    print(OUTPUT)


if __name__ == "__main__":
    main()
