"""The Unicode to Kruti Dev table, read from the game's own source so the font and the conversion
can never disagree."""

import pathlib
import re

SOURCE = pathlib.Path(__file__).resolve().parents[2] / "game" / "UserConsent" / "UnicodeToKruti.cpp"
LITERAL = re.compile(r'u"((?:[^"\\]|\\.)*)"')


def _unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\":
            if text[i + 1] == "u":
                out.append(chr(int(text[i + 2:i + 6], 16)))
                i += 6
                continue
            out.append(text[i + 1])
            i += 2
            continue
        out.append(text[i])
        i += 1
    return "".join(out)


def _rows(source, name):
    start = source.index(f"UnicodeToKruti::{name} = {{")
    body = source[start:source.index("};", start)]
    body = "\n".join(line.split("//")[0] for line in body.splitlines())
    return [_unescape(m.group(1)) for m in LITERAL.finditer(body)]


_source = SOURCE.read_text(encoding="utf-8")
ARRAY_ONE = _rows(_source, "array_one")
ARRAY_TWO = _rows(_source, "array_two")
assert len(ARRAY_ONE) == len(ARRAY_TWO) == 170, (len(ARRAY_ONE), len(ARRAY_TWO))
