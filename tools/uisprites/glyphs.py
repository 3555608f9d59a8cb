"""Text as contours, drawn from a TrueType font's outlines (fontTools), for the picture texts."""

from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

FONT_DIR = "/usr/share/fonts/truetype/noto/"


class _FlattenPen(BasePen):
    def __init__(self, glyph_set, transform):
        super().__init__(glyph_set)
        self.contours = []
        self._current = []
        self._t = transform

    def _p(self, pt):
        return self._t(pt[0], pt[1])

    def _moveTo(self, pt):
        self._current = [self._p(pt)]
        self._last = pt

    def _lineTo(self, pt):
        self._current.append(self._p(pt))
        self._last = pt

    def _qCurveToOne(self, p1, p2):
        p0 = self._last
        for i in range(1, 9):
            t = i / 8
            u = 1 - t
            x = u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0]
            y = u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]
            self._current.append(self._p((x, y)))
        self._last = p2

    def _curveToOne(self, p1, p2, p3):
        p0 = self._last
        for i in range(1, 13):
            t = i / 12
            u = 1 - t
            x = u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0]
            y = u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]
            self._current.append(self._p((x, y)))
        self._last = p3

    def _closePath(self):
        if len(self._current) > 2:
            self.contours.append(self._current)
        self._current = []

    _endPath = _closePath


class Font:
    def __init__(self, file_name):
        self.font = TTFont(FONT_DIR + file_name)
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.upem = self.font["head"].unitsPerEm
        self.ascent = self.font["hhea"].ascent
        self.cap_height = getattr(self.font["OS/2"], "sCapHeight", int(self.upem * 0.714)) or int(self.upem * 0.714)

    def text_contours(self, text, size, x, baseline, tracking=0.0):
        """Contours of `text` at `size` pixels per em, starting at x on the baseline (y down).
        Returns the contours and the advance width."""
        k = size / self.upem
        contours = []
        pen_x = x
        for ch in text:
            name = self.cmap.get(ord(ch))
            if name is None:
                continue
            glyph = self.glyphs[name]
            ox = pen_x
            pen = _FlattenPen(self.glyphs, lambda gx, gy, ox=ox: (ox + gx * k, baseline - gy * k))
            glyph.draw(pen)
            contours += pen.contours
            pen_x += glyph.width * k + tracking * size
        return contours, pen_x - x
