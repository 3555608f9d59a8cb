#!/usr/bin/python3
"""Builds assets/fonts/DevLegacy.ttf, a font laid out for the Kruti Dev 010 encoding.

Kruti Dev text keeps Devanagari in Latin and Windows-1252 code points: "d" is क, "k" the vowel
sign ा, "f" the short i written in front of its cluster, "Z" the reph written after its syllable.
No font laid out that way ships with Debian, so this one is drawn from Noto Sans Devanagari:
every code point gets the outlines that its Devanagari meaning shapes to under HarfBuzz. Vowel
signs and marks keep Noto's placement for a consonant with its stem on the right, which is how the
legacy fonts place them.

Two GSUB lookups (in 'ccmp', so no renderer turns them off) then make the text read like shaped
Devanagari where the encoding splits a letter:
  - the short i takes the Noto variant whose hook reaches over the cluster that follows it;
  - sequences that stand for one letter ("[k" for ख, "vks" for ओ) become that letter's shape.

Run with Debian's python3 and its python3-fonttools, python3-gi and gir1.2-harfbuzz-0.0:
    /usr/bin/python3 tools/krutifont/build_font.py [--preview out.png]
"""

import argparse
import pathlib
import sys
import unicodedata

import gi

gi.require_version("HarfBuzz", "0.0")
from gi.repository import GLib  # noqa: E402
from gi.repository import HarfBuzz as hb  # noqa: E402

from fontTools.feaLib.builder import addOpenTypeFeaturesFromString  # noqa: E402
from fontTools.fontBuilder import FontBuilder  # noqa: E402
from fontTools.pens.boundsPen import BoundsPen  # noqa: E402
from fontTools.pens.recordingPen import DecomposingRecordingPen  # noqa: E402
from fontTools.pens.transformPen import TransformPen  # noqa: E402
from fontTools.pens.ttGlyphPen import TTGlyphPen  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from kruti_table import ARRAY_ONE, ARRAY_TWO  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
NOTO = pathlib.Path("/usr/share/fonts/truetype/noto")
DEVANAGARI = NOTO / "NotoSansDevanagari-Regular.ttf"
LATIN = NOTO / "NotoSans-Regular.ttf"
OUTPUT = ROOT / "assets" / "fonts" / "DevLegacy.ttf"

FONT_DATE = 3786912000  # 2024-01-01, in seconds since 1904 as the head table counts
ZWJ = "\u200d"
ZWNJ = "\u200c"
HALANT = "\u094d"
# Marks are shaped after म: its stem is on the right, and Noto places every mark on it with no
# offset, so the mark keeps the placement the font designed for the common case.
BASE = "म"

# What each Kruti code point draws. Marks and vowel signs are written as they follow a consonant.
DRAWS = {
    "^": "‘", "*": "’", "Þ": "“", "ß": "”", "¼": "(", "½": ")", "¿": "{", "À": "}", "¾": "=",
    "A": "।", "\\": "?", "&": "-", "]": ",", "-": ".", "Œ": "॰", "·": "ऽ",
    "å": "०", "ƒ": "१", "„": "२", "…": "३", "†": "४", "‡": "५", "ˆ": "६", "‰": "७", "Š": "८", "‹": "९",
    "v": "अ", "b": "इ", "m": "उ", "Å": "ऊ", ",": "ए", "_": "ऋ",
    "d": "क", "x": "ग", "³": "ङ", "p": "च", "N": "छ", "t": "ज", ">": "झ", "¥": "ञ", "V": "ट",
    "B": "ठ", "M": "ड", "<": "ढ", "r": "त", "n": "द", "u": "न", "i": "प", "Q": "फ", "c": "ब",
    "e": "म", ";": "य", "j": "र", "y": "ल", "G": "ळ", "o": "व", "l": "स", "g": "ह",
    "D": "क्", "[": "ख्", "X": "ग्", "?": "घ्", "P": "च्", "T": "ज्", "÷": "झ्", ".": "ण्", "R": "त्",
    "F": "थ्", "/": "ध्", "U": "न्", "I": "प्", "¶": "फ्", "C": "ब्", "H": "भ्", "E": "म्", "¸": "य्",
    "Y": "ल्", "O": "व्", "'": "श्", '"': "ष्", "L": "स्", "º": "ह्", "Ù": "त्त्", "{": "क्ष्", "«": "त्र्",
    "–": "दृ", "—": "कृ", "à": "ह्न", "á": "ह्य", "â": "हृ", "ã": "ह्म", "í": "द्द", "=": "त्र", "K": "ज्ञ",
    "|": "द्य", "}": "द्व", "J": "श्र", "Ø": "क्र", "Ý": "फ्र", "æ": "द्र", "ç": "प्र", "#": "रु", ":": "रू",
    "ô": "क्क", "ê": "ट्ट", "ë": "ट्ठ", "ì": "ड्ड", "ï": "ड्ढ", ")": "द्ध",
    "f": "ि", "k": "ा", "h": "ी", "q": "ु", "w": "ू", "`": "ृ", "s": "े", "S": "ै", "‚": "ॉ",
    "a": "ं", "¡": "ँ", "%": "ः", "W": "ॅ",
}
# Code points whose Devanagari does not shape apart from its neighbour in Noto: drawn from a glyph.
BY_GLYPH = {"z": "vattudeva", "ª": "vattudeva", "+": "nuktadeva"}
# The encoding writes चौ and चै alike ("pkS"); the common one, चौ, is what the letters already show.
NOT_LIGATED = {"pkS", "~ "}


class Placed:
    def __init__(self, name, x, y):
        self.name, self.x, self.y = name, x, y


class Source:
    def __init__(self, path):
        self.font = TTFont(path)
        self.order = self.font.getGlyphOrder()
        self.glyphs = self.font.getGlyphSet()
        blob = hb.glib_blob_create(GLib.Bytes.new(path.read_bytes()))
        self.hb_font = hb.font_create(hb.face_create(blob, 0))

    def shape(self, text):
        buffer = hb.buffer_create()
        hb.buffer_add_utf8(buffer, text.encode("utf-8"), 0, -1)
        hb.buffer_guess_segment_properties(buffer)
        hb.shape(self.hb_font, buffer, [])
        run, pen = [], 0
        for info, pos in zip(hb.buffer_get_glyph_infos(buffer), hb.buffer_get_glyph_positions(buffer)):
            name = self.order[info.codepoint]
            if name == "uni25CC":
                raise ValueError(f"{text!r} shaped with a dotted circle")
            if not self.is_empty(name):
                run.append(Placed(name, pen + pos.x_offset, pos.y_offset))
            pen += pos.x_advance
        return run, pen

    def is_empty(self, name):
        pen = BoundsPen(self.glyphs)
        self.glyphs[name].draw(pen)
        return pen.bounds is None

    def advance(self, name):
        return self.font["hmtx"][name][0]


def is_mark(ch):
    return unicodedata.category(ch) in ("Mn", "Mc")


def without_base(source, text):
    """Shapes text around BASE and removes BASE, keeping the others where they stood against it."""
    run, pen = source.shape(text)
    base_advance = source.advance("madeva")
    for i, placed in enumerate(run):
        if placed.name == "madeva":
            after = [Placed(p.name, p.x - base_advance, p.y) for p in run[i + 1:]]
            return run[:i] + after, pen - base_advance
    raise ValueError(f"{text!r} lost its base")


def shape_devanagari(source, text):
    if text == "र्":
        return without_base(source, "र्" + BASE)
    if text == HALANT:
        return without_base(source, BASE + HALANT + ZWNJ)
    if text == HALANT + "य":
        return without_base(source, BASE + HALANT + ZWNJ + "य")
    if is_mark(text[0]):
        return without_base(source, BASE + text)
    if text.endswith(HALANT):
        return source.shape(text + ZWJ)  # the half form, not the consonant with a halant
    return source.shape(text)


def glyph_name(ch):
    return f"uni{ord(ch):04X}"


class Builder:
    def __init__(self):
        self.deva = Source(DEVANAGARI)
        self.latin = Source(LATIN)
        self.glyphs = {}  # name -> (TTGlyph, advance)
        self.cmap = {}

    def add(self, name, source, run, advance):
        pen = TTGlyphPen(None)
        for placed in run:
            outline = DecomposingRecordingPen(source.glyphs)
            source.glyphs[placed.name].draw(outline)
            outline.replay(TransformPen(pen, (1, 0, 0, 1, placed.x, placed.y)))
        self.glyphs[name] = (pen.glyph(), advance)

    def add_empty(self, name, advance):
        self.glyphs[name] = (TTGlyphPen(None).glyph(), advance)

    def build_code_points(self):
        self.add_empty(".notdef", 500)
        self.add_empty("space", self.deva.advance("space"))
        self.cmap[0x20] = "space"
        for ch, text in DRAWS.items():
            run, advance = shape_devanagari(self.deva, text)
            self.add(glyph_name(ch), self.deva, run, advance)
        for ch, source_name in BY_GLYPH.items():
            self.add(glyph_name(ch), self.deva, [Placed(source_name, 0, 0)], 0)
        self.add(glyph_name("Z"), self.deva, *shape_devanagari(self.deva, "र्"))
        self.add(glyph_name("~"), self.deva, *shape_devanagari(self.deva, HALANT))
        self.add(glyph_name("î"), self.deva, *shape_devanagari(self.deva, HALANT + "य"))
        # Latin x is kept apart from ग ("x") by the encoding; it still reads as an x.
        self.add(glyph_name("Û"), self.latin, [Placed("x", 0, 0)], self.latin.advance("x"))
        for name in self.glyphs:
            if name.startswith("uni"):
                self.cmap[int(name[3:], 16)] = name
        missing = sorted({ch for row in ARRAY_TWO for ch in row} - {chr(c) for c in self.cmap})
        if missing:
            raise SystemExit(f"no glyph for {missing}")

    def kruti_names(self, kruti):
        return " ".join("space" if ch == " " else glyph_name(ch) for ch in kruti)

    def ligatures(self):
        # A later row wins: "[k" is ख in the consonant rows, ख़ without its nukta in the nukta rows.
        letters = {kruti: unicode for unicode, kruti in zip(ARRAY_ONE, ARRAY_TWO)
                   if len(kruti) >= 2 and kruti not in NOT_LIGATED}
        rules = []
        for kruti, unicode in letters.items():
            name = "lig." + "_".join(f"{ord(ch):04X}" for ch in kruti)
            run, advance = shape_devanagari(self.deva, unicode)
            self.add(name, self.deva, run, advance)
            rules.append(f"    sub {self.kruti_names(kruti)} by {name};")
        return rules

    def clusters(self):
        """Kruti spellings of the consonant clusters a short i can stand in front of."""
        units, halves = {}, {}
        for row, (unicode, kruti) in enumerate(zip(ARRAY_ONE, ARRAY_TWO)):
            consonants = 28 <= row <= 73 or 88 <= row <= 151
            if not consonants or unicode == "चै" or " " in kruti:
                continue
            target = halves if unicode.endswith(HALANT) else units
            target.setdefault(kruti, unicode)
        clusters = dict(units)
        for kruti, unicode in units.items():
            clusters.setdefault(kruti + "z", unicode + "्र")
        for half_kruti, half in halves.items():
            for kruti, unicode in units.items():
                clusters.setdefault(half_kruti + kruti, half + unicode)
        return clusters

    def short_i_rules(self):
        default_run, _ = shape_devanagari(self.deva, "ि")
        default = default_run[0].name
        rules = []
        for kruti, unicode in sorted(self.clusters().items(), key=lambda c: (-len(c[0]), c[0])):
            run, _ = self.deva.shape(unicode + "ि")
            if not run or not run[0].name.startswith("ivowelsign") or run[0].name == default:
                continue
            variant = "f." + run[0].name
            if variant not in self.glyphs:
                self.add(variant, self.deva, [Placed(run[0].name, 0, 0)], self.deva.advance(run[0].name))
            rules.append(f"    sub {glyph_name('f')}' {self.kruti_names(kruti)} by {variant};")
        return rules

    def features(self):
        short_i = self.short_i_rules()
        ligatures = self.ligatures()
        return "\n".join([
            "languagesystem DFLT dflt;",
            "languagesystem latn dflt;",
            "lookup ShortI {", *short_i, "} ShortI;",
            "lookup Letters {", *ligatures, "} Letters;",
            "feature ccmp {", "    lookup ShortI;", "    lookup Letters;", "} ccmp;",
        ])

    def write(self, path):
        features = self.features()
        order = [".notdef", "space"] + sorted(n for n in self.glyphs if n not in (".notdef", "space"))
        builder = FontBuilder(1000, isTTF=True)
        builder.setupGlyphOrder(order)
        builder.setupCharacterMap(self.cmap)
        builder.setupGlyf({name: self.glyphs[name][0] for name in order})
        glyf = builder.font["glyf"]
        metrics = {}
        for name in order:
            glyph = glyf[name]
            glyph.recalcBounds(glyf)
            metrics[name] = (self.glyphs[name][1], getattr(glyph, "xMin", 0))
        builder.setupHorizontalMetrics(metrics)
        source_os2 = self.deva.font["OS/2"]
        ascent, descent = self.deva.font["hhea"].ascent, self.deva.font["hhea"].descent
        builder.setupHorizontalHeader(ascent=ascent, descent=descent)
        builder.setupNameTable({
            "copyright": "Outlines copyright 2015 Google Inc. (Noto Sans Devanagari), "
                         "rearranged for the Kruti Dev 010 layout.",
            "familyName": "DevLegacy",
            "styleName": "Regular",
            "uniqueFontIdentifier": "DevLegacy-Regular 1.0",
            "fullName": "DevLegacy Regular",
            "psName": "DevLegacy-Regular",
            "version": "Version 1.000",
            "licenseDescription": "This Font Software is licensed under the SIL Open Font License, "
                                  "Version 1.1 (see DevLegacy-OFL.txt).",
            "licenseInfoURL": "https://openfontlicense.org",
        })
        builder.setupOS2(sTypoAscender=source_os2.sTypoAscender, sTypoDescender=source_os2.sTypoDescender,
                         sTypoLineGap=source_os2.sTypoLineGap, usWinAscent=source_os2.usWinAscent,
                         usWinDescent=source_os2.usWinDescent, fsType=0, achVendID="NONE")
        builder.setupPost()
        addOpenTypeFeaturesFromString(builder.font, features)
        # Fixed dates, so building again gives the same bytes.
        builder.font["head"].created = builder.font["head"].modified = FONT_DATE
        path.parent.mkdir(parents=True, exist_ok=True)
        builder.font.recalcTimestamp = False
        builder.save(str(path))
        return len(order)


def preview(font_path, out_path):
    """Kruti text in DevLegacy above the same text in Noto, for a look by eye."""
    from PIL import Image, ImageDraw, ImageFont

    samples = [line.split("\t") for line in
               (pathlib.Path(__file__).parent / "preview.tsv").read_text(encoding="utf-8").splitlines() if line]
    kruti = ImageFont.truetype(str(font_path), 44, layout_engine=ImageFont.Layout.RAQM)
    noto = ImageFont.truetype(str(DEVANAGARI), 44, layout_engine=ImageFont.Layout.RAQM)
    image = Image.new("L", (1400, 70 + 130 * len(samples)), 255)
    draw = ImageDraw.Draw(image)
    for i, (unicode, encoded) in enumerate(samples):
        y = 20 + 130 * i
        draw.text((20, y), encoded, font=kruti, fill=0)
        draw.text((20, y + 58), unicode, font=noto, fill=90)
    image.save(out_path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", type=pathlib.Path, default=OUTPUT)
    parser.add_argument("--preview", type=pathlib.Path, help="also draw preview.tsv to this PNG")
    args = parser.parse_args()
    builder = Builder()
    builder.build_code_points()
    count = builder.write(args.output)
    print(f"{args.output}: {count} glyphs, {len(builder.cmap)} code points")
    if args.preview:
        preview(args.output, args.preview)


if __name__ == "__main__":
    main()
