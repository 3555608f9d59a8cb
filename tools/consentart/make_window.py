#!/usr/bin/python3
"""Writes assets/consent/GDPRWindow.json, the consent window template: a phone-portrait panel
(1080x1920 reference) over a dimmed screen with the logo, the header, the consent text, the pre-made
Hindi block, the terms and privacy buttons and the accept button.

    /usr/bin/python3 tools/consentart/make_window.py
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUTPUT = ROOT / "assets" / "consent" / "GDPRWindow.json"

DEFAULT = {"asset": "consent/ConsentDefaultFont.json"}
THAI = {"asset": "consent/ConsentThaiFont.json"}
HINDI = {"asset": "fonts/DevLegacy.json"}
INK, SOFT, LINK = "#1B2233FF", "#3A4254FF", "#2A6DF4FF"

objects = []


def ui(id, name, parent, rect, components, active=True):
    o = {"id": id, "name": name, "rect": rect, "components": components}
    if parent:
        o["parent"] = parent
    if not active:
        o["active"] = False
    objects.append(o)


def top(y, w, h):
    """A rectangle hanging from its parent's top edge, centred."""
    return {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, y],
            "sizeDelta": [w, h]}


def stretch(pad=(0, 0)):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-2 * pad[0], -2 * pad[1]]}


def text(value, size, color=INK, align="Center", font=DEFAULT, auto=None, spacing=1.0, wrap=True):
    t = {"type": "Text", "text": value, "font": font, "fontSize": size, "alignment": align, "color": color,
         "lineSpacing": spacing, "raycastTarget": False}
    if not wrap:
        t["enableWordWrapping"] = False
    if auto:
        t.update({"enableAutoSizing": True, "fontSizeMin": auto[0], "fontSizeMax": auto[1]})
    return t


def hindi(id, parent, rect, value, align="Center"):
    """A fixed Hindi sentence, written in Devanagari and turned into Kruti Dev when it starts."""
    ui(id, id, parent, rect, [text(value, 44, SOFT, align, HINDI),
                              {"type": "hindiGlyph", "hindiText": {"ref": id, "component": "Text"}}])


def button(id, name, y, h, color, label_id, label):
    ui(id, name, "panel", top(y, 860, h), [
        {"type": "Image", "color": color, "sprite": {"asset": "consent/ButtonRounded.png"}, "imageType": "Sliced"},
        {"type": "Button"}])
    ui(label_id, "Label", id, stretch(pad=(24, 4)), [label])


def build():
    ui("window", "GDPRWindow", None, stretch(), [
        {"type": "Canvas", "sortOrder": 100},
        {"type": "GDPRWindowController",
         "_headerText": {"ref": "header", "component": "Text"},
         "_gdprText": {"ref": "body", "component": "Text"},
         "_termsText": {"ref": "termsLabel", "component": "Text"},
         "_privacyText": {"ref": "privacyLabel", "component": "Text"},
         "_acceptText": {"ref": "acceptLabel", "component": "Text"},
         "_acceptButton": {"ref": "accept", "component": "Button"},
         "_termsButton": {"ref": "terms", "component": "Button"},
         "_privacyButton": {"ref": "privacy", "component": "Button"},
         "thaiFont": THAI,
         "hindiFontChankaya": HINDI,
         "defaultFont": DEFAULT,
         "hindiBlockController": {"ref": "hindiBlock", "component": "HindiBlockController"},
         "logoImage": {"ref": "logo", "component": "Image"},
         "isoIosText": {"ref": "iso", "component": "Text"}}])
    # The dim layer takes every pointer, so nothing behind the window can be pressed while it is open.
    ui("dim", "Dim", "window", stretch(), [{"type": "Image", "color": "#0B0F1AD0"}])
    ui("panel", "Panel", "window", {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [960, 1560]},
       [{"type": "Image", "color": "#FFFFFFFF", "sprite": {"asset": "consent/PanelRounded.png"},
         "imageType": "Sliced"}])
    ui("logo", "Logo", "panel", top(-60, 200, 200), [{"type": "Image", "preserveAspect": True, "raycastTarget": False}])
    ui("header", "Header", "panel", top(-290, 860, 120), [text("", 64, INK, auto=(32, 64))])
    ui("body", "Body", "panel", top(-440, 860, 560), [text("", 50, SOFT, auto=(22, 50), spacing=1.1)])

    ui("hindiBlock", "HindiBlock", "panel", top(-440, 860, 560), [
        {"type": "HindiBlockController",
         "shortCompanyNameBlock": {"ref": "hindiShort"}, "longCompanyNameBlock": {"ref": "hindiLong"},
         "shortCompanyNameTextView": {"ref": "hindiShortName", "component": "Text"},
         "longCompanyNameTextView": {"ref": "hindiLongName", "component": "Text"}}], active=False)
    hindi("hindiOpening", "hindiBlock", top(-40, 860, 90), "इस ऐप का उपयोग करके आप")
    # Up to 11 characters the name shares its line with the sentence that follows it.
    ui("hindiShort", "ShortCompanyNameBlock", "hindiBlock", top(-140, 860, 360), [], active=False)
    ui("hindiShortName", "CompanyName", "hindiShort",
       {"anchorMin": [0, 1], "anchorMax": [0.44, 1], "pivot": [0, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 90]},
       # The Latin name in the default font reads larger than Kruti Dev at the same size.
       [text("", 36, INK, "Right")])
    hindi("hindiShortRest", "hindiShort",
          {"anchorMin": [0.46, 1], "anchorMax": [1, 1], "pivot": [0, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 90]},
          "की उपयोग की शर्तों को", "Left")
    hindi("hindiShortLine3", "hindiShort", top(-100, 860, 90), "स्वीकार करते हैं और पुष्टि करते हैं कि")
    hindi("hindiShortLine4", "hindiShort", top(-200, 860, 90), "आपने गोपनीयता नीति पढ़ ली है।")
    # A longer name takes a line of its own.
    ui("hindiLong", "LongCompanyNameBlock", "hindiBlock", top(-140, 860, 400), [], active=False)
    ui("hindiLongName", "CompanyName", "hindiLong", top(0, 860, 90), [text("", 36, INK)])
    hindi("hindiLongLine2", "hindiLong", top(-100, 860, 90), "की उपयोग की शर्तों को स्वीकार करते हैं")
    hindi("hindiLongLine3", "hindiLong", top(-200, 860, 90), "और पुष्टि करते हैं कि आपने गोपनीयता")
    hindi("hindiLongLine4", "hindiLong", top(-300, 860, 90), "नीति पढ़ ली है।")

    # Labels never wrap: a long one comes with its own line break, and the buttons are tall enough for
    # two lines at this size and for Thai at its fixed size of 80 (its font is drawn smaller).
    button("terms", "TermsButton", -1020, 150, "#EEF1F6FF", "termsLabel", text("", 46, LINK, wrap=False))
    button("privacy", "PrivacyButton", -1184, 150, "#EEF1F6FF", "privacyLabel", text("", 46, LINK, wrap=False))
    button("accept", "AcceptButton", -1352, 160, "#2BB673FF", "acceptLabel",
           text("", 64, "#FFFFFFFF", auto=(30, 64), wrap=False))
    ui("iso", "IsoLabel", "panel",
       {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "anchoredPosition": [-28, 14], "sizeDelta": [260, 36]},
       [text("UCM 3.1.3", 22, "#A0A6B4FF", "Right")])


def main():
    build()
    OUTPUT.write_text(json.dumps({"objects": objects}, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print(OUTPUT)


if __name__ == "__main__":
    main()
