#!/usr/bin/python3
"""Lays the generated sprites out on one sheet over a dark and a light stripe, to look at by eye.

    /usr/bin/python3 tools/uisprites/preview.py /tmp/ui_sprites.png
"""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from raster import Image  # noqa: E402

SPRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "ui", "sprites")


def load_png(path):
    data = open(path, "rb").read()
    pos = 8
    w = h = 0
    idat = b""
    while pos < len(data):
        n, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if tag == b"IHDR":
            w, h = struct.unpack(">II", body[:8])
        elif tag == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    img = Image(w, h)
    stride = w * 4
    prev = bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        prev = line
        for x in range(w):
            r, g, b, al = line[x * 4:x * 4 + 4]
            k = al / 255.0
            j = (y * w + x) * 4
            img.px[j:j + 4] = [r / 255.0 * k, g / 255.0 * k, b / 255.0 * k, k]
    return img


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/ui_sprites.png"
    names = sorted(f for f in os.listdir(SPRITES) if f.endswith(".png"))
    images = [(n, load_png(os.path.join(SPRITES, n))) for n in names]
    width = 1600
    x = y = 0
    row_h = 0
    placed = []
    for n, img in images:
        scale_w, scale_h = img.w, img.h
        if x + scale_w > width:
            x = 0
            y += row_h + 16
            row_h = 0
        placed.append((x, y, img))
        x += scale_w + 16
        row_h = max(row_h, scale_h)
    height = y + row_h
    sheet = Image(width, height)
    for i in range(width * height):
        yy = i // width
        shade = 0.16 if (yy // 40) % 2 == 0 else 0.22
        sheet.px[i * 4:i * 4 + 4] = [shade, shade * 1.1, shade * 1.6, 1.0]
    for x, y, img in placed:
        sheet.draw_image(img, x, y)
    sheet.save(out)
    print(out, width, height)


if __name__ == "__main__":
    main()
