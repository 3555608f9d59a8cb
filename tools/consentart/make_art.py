#!/usr/bin/python3
"""Draws the consent window's sprites into assets/consent/: the company logo (a rounded badge with the
studio's initial on a warm diagonal gradient) and the white rounded panel and button shapes that the
template slices and tints. Drawn at 4x and scaled down for clean edges.

    /usr/bin/python3 tools/consentart/make_art.py
"""

import pathlib

from PIL import Image, ImageDraw, ImageFilter, ImageFont

ROOT = pathlib.Path(__file__).resolve().parents[2]
FOLDER = ROOT / "assets" / "consent"
FONT = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"
SIZE = 256
SCALE = 4
TOP, BOTTOM = (255, 122, 69), (214, 36, 92)


def rounded(name, size, radius):
    """A white rounded rectangle; the template slices it with a border of `radius` pixels."""
    big = size * SCALE
    shape = Image.new("RGBA", (big, big), (255, 255, 255, 0))
    ImageDraw.Draw(shape).rounded_rectangle((0, 0, big - 1, big - 1), radius=radius * SCALE,
                                            fill=(255, 255, 255, 255))
    shape.resize((size, size), Image.LANCZOS).save(FOLDER / name, optimize=True)
    print(FOLDER / name)


def logo():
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

    image = Image.alpha_composite(shadow, badge).resize((SIZE, SIZE), Image.LANCZOS)
    image.save(FOLDER / "NerioLogo.png", optimize=True)
    print(FOLDER / "NerioLogo.png")


def main():
    FOLDER.mkdir(parents=True, exist_ok=True)
    logo()
    rounded("PanelRounded.png", 128, 48)
    rounded("ButtonRounded.png", 96, 36)


if __name__ == "__main__":
    main()
