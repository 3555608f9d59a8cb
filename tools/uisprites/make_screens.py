#!/usr/bin/python3
"""Writes the screens' templates (assets/ui/*.json) from the layout below.

Every screen is laid out on the 1080 x 1920 portrait reference of the game canvas. Positions are in
canvas units from the anchor; y grows upwards. The sprites come from make_sprites.py and are tinted
here, so the palette lives in one place.

    /usr/bin/python3 tools/uisprites/make_screens.py
"""

import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "ui")

# Palette
INK = "#2B2D42FF"
WHITE = "#FFFFFFFF"
GREEN = "#3CCB5AFF"
ORANGE = "#FF9F1CFF"
PURPLE = "#8E5CF7FF"
BLUE = "#2F9BFFFF"
RED = "#FF4B5CFF"
YELLOW = "#FFD23FFF"
NIGHT = "#221A4DFF"
DIM = "#120D2EE0"
SOFT = "#FFFFFFB3"
TRACK = "#0000004D"

DISPLAY = {"asset": "ui/fonts/Display.json"}
BOLD = {"asset": "ui/fonts/Bold.json"}
TEXT_SPRITES = {"asset": "ui/TextSprites.json"}


def sprite(name):
    # Nine-sliced pictures carry their border in a sidecar "<name>.sprite.json".
    return {"asset": "ui/sprites/%s.png" % name}


def ref(obj_id, component=None):
    r = {"ref": obj_id}
    if component:
        r["component"] = component
    return r


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "anchoredPosition": list(pos),
         "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch(left=0, bottom=0, right=0, top=0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [(left - right) / 2, (bottom - top) / 2],
            "sizeDelta": [-(left + right), -(bottom + top)]}


def image(color=WHITE, spr=None, sliced=False, raycast=False, preserve=False, fill=None):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if spr:
        c["sprite"] = sprite(spr)
    if sliced:
        c["imageType"] = "Sliced"
    if preserve:
        c["preserveAspect"] = True
    if fill is not None:
        c.update({"imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": fill})
    return c


def text(value, size, color=WHITE, font=DISPLAY, align="Center", autosize=False, min_size=24, wrap=True,
         sprites=None, spacing=None):
    c = {"type": "Text", "text": value, "font": font, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False, "enableWordWrapping": wrap}
    if autosize:
        c.update({"enableAutoSizing": True, "fontSizeMin": min_size, "fontSizeMax": size})
    if sprites:
        c["spriteAsset"] = sprites
    if spacing:
        c["lineSpacing"] = spacing
    return c


def group(visible):
    return {"type": "CanvasGroup", "alpha": 1 if visible else 0, "interactable": visible, "blocksRaycasts": visible}


PRESS_DOWN = {"Scale": [0.92, 0.92, 1], "Duration": 0.08, "Ease": "OutQuad"}
PRESS_UP = {"Scale": [1, 1, 1], "Duration": 0.18, "Ease": "OutBack"}


def press_animator():
    return {"type": "ButtonAnimator", "_downAnimationSettings": PRESS_DOWN, "_upAnimationSettings": PRESS_UP}


def burst(color, count=14, speed=(260, 520), size=(34, 60), lifetime=(0.35, 0.6), shape="Sphere", box=None):
    """A one-off spark burst drawn by the canvas (with a ParticleGraphic beside it)."""
    return {"type": "ParticleSystem", "looping": False, "duration": 0.5, "playOnAwake": False,
            "startLifetime": list(lifetime), "startSpeed": list(speed), "startSize": list(size),
            "startColor": color, "emission": True, "emissionRate": 0,
            "bursts": [{"time": 0, "count": count}],
            "shape": {"type": "Box", "boxSize": list(box)} if box else {"type": shape, "radius": 20},
            "sizeOverLifetime": [[0, 1], [1, 0]], "drawnByUI": True, "maxParticles": 64}


SPARK = {"type": "ParticleGraphic", "_sprite": {"asset": "ui/sprites/icon_star.png"}}


class Template:
    def __init__(self):
        self.objects = []
        self.ids = set()

    def add(self, obj_id, name, parent=None, rect_fields=None, components=(), active=True):
        assert obj_id not in self.ids, obj_id
        self.ids.add(obj_id)
        o = {"id": obj_id, "name": name, "rect": rect_fields if rect_fields is not None else {}}
        if parent:
            o["parent"] = parent
        if not active:
            o["active"] = False
        if components:
            o["components"] = list(components)
        self.objects.append(o)
        return obj_id

    def button(self, obj_id, name, parent, rect_fields, color, label=None, label_size=72, icon=None,
               icon_size=96, label_id=None, active=True, sprites=None):
        """A rounded button with a darker bottom edge and its press animation, an optional icon and a label."""
        comps = [image(color, "button", sliced=True, raycast=True), {"type": "Button"}, press_animator()]
        self.add(obj_id, name, parent, rect_fields, comps, active=active)
        if icon and label:
            icon_left = 48
            self.add(obj_id + "Icon", "Icon", obj_id,
                     rect((0, 0.5), (icon_left + icon_size / 2, 8), (icon_size, icon_size)),
                     [image(WHITE, icon, preserve=True)])
            self.add(label_id or obj_id + "Label", "Label", obj_id, stretch(icon_left + icon_size + 10, 24, 40, 8),
                     [text(label, label_size, autosize=True, wrap=False, sprites=sprites)])
        elif icon:
            self.add(obj_id + "Icon", "Icon", obj_id, rect((0.5, 0.5), (0, 8), (icon_size, icon_size)),
                     [image(WHITE, icon, preserve=True)])
        elif label:
            self.add(label_id or obj_id + "Label", "Label", obj_id, stretch(30, 24, 30, 8),
                     [text(label, label_size, autosize=True, wrap=False, sprites=sprites)])
        return obj_id

    def round_button(self, obj_id, name, parent, rect_fields, color, icon, icon_size=76):
        comps = [image(color, "round_button", raycast=True), {"type": "Button"}, press_animator()]
        self.add(obj_id, name, parent, rect_fields, comps)
        self.add(obj_id + "Icon", "Icon", obj_id, rect((0.5, 0.5), (0, 5), (icon_size, icon_size)),
                 [image(WHITE, icon, preserve=True)])
        return obj_id

    def json(self):
        return {"objects": self.objects}


def rays(t, obj_id, parent, rect_fields, color):
    """The turning rays: their quarter picture four times, mirrored into the other quarters."""
    t.add(obj_id, "Rays", parent, rect_fields)
    quarters = (("TopLeft", (0, 0.5), 1, 1), ("TopRight", (0.5, 0.5), -1, 1),
                ("BottomLeft", (0, 0), 1, -1), ("BottomRight", (0.5, 0), -1, -1))
    for name, (x, y), sx, sy in quarters:
        t.add(obj_id + name, name, obj_id, rect((x, y), (0, 0), (0, 0), anchor_max=(x + 0.5, y + 0.5)),
              [image(color, "rays_quarter")])
        if sx < 0 or sy < 0:
            t.objects[-1]["transform"] = {"scale": [sx, sy, 1]}
    return obj_id


def screen_root(t, obj_id, name, component, visible=False, rect_fields=None):
    t.add(obj_id, name, None, rect_fields or stretch(), [group(visible), component])


# --- the attack control ----------------------------------------------------------------------------


def attack_control():
    t = Template()
    t.add("attackControl", "AttackControl", None, stretch(),
          [image("#00000000", raycast=True), {"type": "AttackButton"}])
    return t


# --- heads-up display ------------------------------------------------------------------------------

LIFE_COUNT = 5  # the largest miss goal a level may have


def hud():
    t = Template()
    screen_root(t, "hud", "Hud", {
        "type": "Hud",
        "_canvasGroup": ref("hud", "CanvasGroup"),
        "_lifeIndicators": [ref("life%d" % i, "LifeIndicator") for i in range(LIFE_COUNT)],
        "_hitProgressFillImage": ref("hitFill", "Image"),
        "_hitsToWinLabel": ref("hitsToWin", "Text"),
        "_levelGoalLabel": ref("goal", "Text"),
        "_progressBarParticleSystem": ref("hitFillSparks", "ParticleSystem"),
        "_progressNumberParticleSystem": ref("hitsToWinSparks", "ParticleSystem"),
    })
    # Below the settings button in the top right corner.
    t.add("topShade", "TopShade", "hud", rect((0, 1), (0, 0), (0, 720), pivot=(0.5, 1), anchor_max=(1, 1)),
          [image("#120D2E99", "gradient")])
    t.add("hitTrack", "HitTrack", "hud", rect((0.5, 1), (-50, -290), (760, 56)), [image(TRACK, "bar")])
    t.add("hitFill", "HitFill", "hitTrack", stretch(), [image(YELLOW, "bar_fill", fill=0)])
    t.add("hitFillSparks", "Sparks", "hitFill", rect((0.5, 0.5), (0, 0), (10, 10)),
          [burst(YELLOW, 24, speed=(120, 320), size=(26, 46), box=(720, 30, 1)), SPARK])
    t.add("hitBadge", "HitsToWinBadge", "hud", rect((0.5, 1), (395, -290), (150, 150)),
          [image(ORANGE, "circle")])
    t.add("hitsToWin", "HitsToWin", "hitBadge", stretch(0, 14, 0, 0), [text("10", 78, autosize=True, wrap=False)])
    t.add("hitsToWinCaption", "Caption", "hitBadge", rect((0.5, 0), (0, 30), (150, 40)),
          [text("TO GO", 26, font=BOLD)])
    t.add("hitsToWinSparks", "Sparks", "hitBadge", rect((0.5, 0.5), (0, 0), (10, 10)), [burst(WHITE, 12), SPARK])
    t.add("lives", "Lives", "hud", rect((0.5, 1), (0, -420), (LIFE_COUNT * 110, 100)))
    for i in range(LIFE_COUNT):
        x = (i - (LIFE_COUNT - 1) / 2) * 110
        lid = "life%d" % i
        t.add(lid, "Life%d" % (i + 1), "lives", rect((0.5, 0.5), (x, 0), (92, 92)), [
            image(RED, "icon_heart", preserve=True),
            {"type": "SpriteOnOffSelector", "_image": ref(lid, "Image"), "_spriteOn": sprite("icon_heart"),
             "_spriteOff": sprite("icon_heart_empty")},
            {"type": "LifeIndicator", "_spriteOnOffSelector": ref(lid, "SpriteOnOffSelector"),
             "_lostParticleSystem": ref(lid + "Burst", "ParticleSystem")},
        ])
        t.add(lid + "Burst", "Burst", lid, rect((0.5, 0.5), (0, 0), (10, 10)), [burst(RED, 18), SPARK])
    t.add("goalBackdrop", "GoalBackdrop", "hud", rect((0.5, 1), (0, -535), (980, 100)),
          [image("#00000059", "pill", sliced=True)])
    t.add("goal", "Goal", "hud", rect((0.5, 1), (0, -535), (900, 110)),
          [text("", 50, font=BOLD, autosize=True, min_size=28)])
    return t


# --- main menu -------------------------------------------------------------------------------------


def main_menu():
    t = Template()
    screen_root(t, "mainMenu", "MainMenu", {
        "type": "MainMenu",
        "_canvasGroup": ref("mainMenu", "CanvasGroup"),
        "_playButton": ref("play", "Button"),
        "_shopButton": ref("shop", "Button"),
        "_levelNumberLabel": ref("levelLabel", "Text"),
        "_levelLabelText": "LEVEL",
        "_levelGoalLabel": ref("goal", "Text"),
    })
    t.add("topShade", "TopShade", "mainMenu", rect((0, 1), (0, 0), (0, 900), pivot=(0.5, 1), anchor_max=(1, 1)),
          [image("#120D2EB3", "gradient")])
    t.add("bottomShade", "BottomShade", "mainMenu", rect((0, 0), (0, 0), (0, 900), pivot=(0.5, 0), anchor_max=(1, 0)),
          [image("#120D2ECC", "gradient_up")])
    t.add("title", "Title", "mainMenu", rect((0.5, 1), (0, -300), (820, 408)), [image(WHITE, "title", preserve=True)])
    t.add("levelBadge", "LevelBadge", "mainMenu", rect((0.5, 1), (0, -600), (480, 120)),
          [image("#00000066", "pill", sliced=True)])
    t.add("levelLabel", "LevelLabel", "levelBadge", stretch(20, 8, 20, 0),
          [text("LEVEL 1", 76, autosize=True, wrap=False)])
    # A dark pill keeps the goal readable over the brightest tablecloths.
    t.add("goalBackdrop", "GoalBackdrop", "mainMenu", rect((0.5, 1), (0, -730), (980, 100)),
          [image("#00000059", "pill", sliced=True)])
    t.add("goal", "Goal", "mainMenu", rect((0.5, 1), (0, -730), (900, 110)),
          [text("", 50, font=BOLD, color=WHITE, autosize=True, min_size=28)])
    t.button("play", "PlayButton", "mainMenu", rect((0.5, 0), (0, 560), (640, 210)), GREEN, "PLAY", 96,
             icon="icon_play", icon_size=110)
    t.button("shop", "ShopButton", "mainMenu", rect((0.5, 0), (0, 320), (460, 160)), ORANGE, "SKINS", 66,
             icon="icon_bag", icon_size=84)
    # Above the bottom banner (150 canvas units) and below the shop button.
    # True of every kind of level (the goal above says what to strike), on a pill like the goal's.
    t.add("hintBackdrop", "HintBackdrop", "mainMenu", rect((0.5, 0), (0, 205), (560, 80)),
          [image("#00000066", "pill", sliced=True)])
    t.add("hint", "Hint", "mainMenu", rect((0.5, 0), (0, 205), (520, 70)),
          [text("Tap anywhere to strike!", 44, font=BOLD, color=WHITE, autosize=True)])
    return t


# --- settings button and popup ---------------------------------------------------------------------


def settings_button():
    t = Template()
    t.add("settingsButton", "SettingsButton", None, rect((1, 1), (-110, -110), (150, 150)), [
        group(True),
        {"type": "SettingsButton", "_canvasGroup": ref("settingsButton", "CanvasGroup"),
         "_settingsButton": ref("gear", "Button")},
    ])
    t.round_button("gear", "Gear", "settingsButton", stretch(), BLUE, "icon_gear", 84)
    return t


def switch(t, obj_id, parent, y, icon, label):
    """icon: the picture's name without its "_on" / "_off" ending; the switch swaps the two."""
    row = t.add(obj_id + "Row", label + "Row", parent, rect((0.5, 1), (0, y), (760, 150)))
    t.add(obj_id + "RowIcon", "Icon", row, rect((0, 0.5), (60, 0), (96, 96)), [
        image(INK, icon + "_on", preserve=True),
        {"type": "SpriteOnOffSelector", "_image": ref(obj_id + "RowIcon", "Image"),
         "_spriteOn": sprite(icon + "_on"), "_spriteOff": sprite(icon + "_off")}])
    t.add(obj_id + "RowLabel", "Label", row, rect((0, 0.5), (330, 0), (360, 100)),
          [text(label, 62, color=INK, align="Left", autosize=True, wrap=False)])
    t.add(obj_id, label + "Toggle", row, rect((1, 0.5), (-110, 0), (200, 100)), [
        image("#C9CEDDFF", "switch_track", sliced=True, raycast=True),
        {"type": "Toggle", "transition": "None", "isOn": False},
        {"type": "ToggleSwitch", "_handleTransform": ref(obj_id + "Knob"),
         "_backgroundActiveImage": ref(obj_id + "Active", "Image"), "_switchDuration": 0.3,
         "_iconSelector": ref(obj_id + "RowIcon", "SpriteOnOffSelector")},
    ])
    t.add(obj_id + "Active", "Active", obj_id, stretch(), [image("#FFFFFF00", "switch_on", sliced=True)])
    t.add(obj_id + "Knob", "Knob", obj_id, rect((0.5, 0.5), (-50, 0), (92, 92)), [image(WHITE, "switch_knob")])


def settings_popup():
    t = Template()
    screen_root(t, "settingsPopup", "SettingsPopup", {
        "type": "SettingsPopup",
        "_canvasGroup": ref("settingsPopup", "CanvasGroup"),
        "_closeButton": ref("close", "Button"),
        "_privacyPolicyButton": ref("privacy", "Button"),
        "_soundsToggle": ref("sounds", "Toggle"),
        "_vibrationToggle": ref("vibration", "Toggle"),
    })
    t.add("dim", "Dim", "settingsPopup", stretch(), [image(DIM, raycast=True)])
    t.add("panel", "Panel", "settingsPopup", rect((0.5, 0.5), (0, 40), (900, 900)),
          [image(WHITE, "panel", sliced=True, raycast=True)])
    t.add("ribbon", "Ribbon", "panel", rect((0.5, 1), (0, 0), (640, 150)), [image(BLUE, "button", sliced=True)])
    t.add("title", "Title", "ribbon", stretch(20, 24, 20, 6), [text("SETTINGS", 84, autosize=True, wrap=False)])
    switch(t, "sounds", "panel", -240, "icon_sound", "Sound")
    switch(t, "vibration", "panel", -420, "icon_vibration", "Vibration")
    t.add("divider", "Divider", "panel", rect((0.5, 1), (0, -530), (760, 6)), [image("#E3E6F0FF")])
    t.button("privacy", "PrivacyButton", "panel", rect((0.5, 0), (0, 215), (680, 160)), PURPLE, "PRIVACY POLICY",
             56, icon="icon_shield", icon_size=80)
    t.add("version", "Note", "panel", rect((0.5, 0), (0, 85), (760, 60)),
          [text("Your progress is saved on this device.", 34, color="#8A8FA8FF", font=BOLD, autosize=True)])
    t.round_button("close", "CloseButton", "panel", rect((1, 1), (-40, -30), (136, 136)), RED, "icon_cross", 64)
    return t


# --- loading screen --------------------------------------------------------------------------------


def loading_screen():
    t = Template()
    screen_root(t, "loadingScreen", "LoadingScreen", {
        "type": "LoadingScreen",
        "_canvasGroup": ref("loadingScreen", "CanvasGroup"),
        "_progressBarImage": ref("loadingFill"),
        "_progressBarFillDuration": 3,
        "_progressBarImageStartAnchorMaxX": 0.15,
    }, visible=True)
    t.add("background", "Background", "loadingScreen", stretch(), [image(NIGHT, raycast=True)])
    t.add("glow", "Glow", "loadingScreen", rect((0.5, 0.5), (0, 260), (1400, 1400)), [image("#7B5CFF59", "glow")])
    rays(t, "rays", "loadingScreen", rect((0.5, 0.5), (0, 260), (1500, 1500)), "#FFFFFF14")
    t.add("title", "Title", "loadingScreen", rect((0.5, 0.5), (0, 260), (900, 448)),
          [image(WHITE, "title", preserve=True)])
    t.add("loadingLabel", "LoadingLabel", "loadingScreen", rect((0.5, 0), (0, 520), (800, 90)),
          [text("LOADING...", 56, color=SOFT, wrap=False)])
    t.add("loadingTrack", "LoadingTrack", "loadingScreen", rect((0.5, 0), (0, 420), (760, 56)),
          [image("#00000066", "pill", sliced=True)])
    t.add("loadingFill", "LoadingFill", "loadingTrack",
          {"anchorMin": [0, 0], "anchorMax": [0.15, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0],
           "pivot": [0, 0.5]},
          [image(YELLOW, "pill", sliced=True)])
    return t


# --- game over -------------------------------------------------------------------------------------


def game_over_menu():
    t = Template()
    screen_root(t, "gameOverMenu", "GameOverMenu", {
        "type": "GameOverMenu",
        "_canvasGroup": ref("gameOverMenu", "CanvasGroup"),
        "_countdownBarFillImage": ref("countdownFill", "Image"),
        "_countdownTime": 5,
        "_cancelButtonAppearanceDelayTime": 2,
        "_continueButton": ref("continue", "Button"),
        "_continueButtonAnimator": ref("continue", "ButtonAnimator"),
        "_restartButton": ref("restart", "Button"),
        "_cancelButton": ref("cancel", "Button"),
        "_levelNumberLabel": ref("levelLabel", "Text"),
        "_levelLabelTextStart": "LEVEL",
        "_levelLabelTextEnd": "FAILED",
    })
    t.add("dim", "Dim", "gameOverMenu", stretch(), [image("#1A0B2EE6", raycast=True)])
    t.add("glow", "Glow", "gameOverMenu", rect((0.5, 0.5), (0, 330), (1100, 1100)), [image("#FF4B5C40", "glow")])
    t.add("heart", "BrokenHeart", "gameOverMenu", rect((0.5, 0.5), (0, 330), (320, 320)),
          [image(RED, "icon_heart_empty", preserve=True)])
    t.add("levelLabel", "LevelLabel", "gameOverMenu", rect((0.5, 1), (0, -330), (960, 320)),
          [text("LEVEL 1\nFAILED", 120, spacing=0.95, autosize=True, min_size=60)])
    t.add("countdownCaption", "CountdownCaption", "gameOverMenu", rect((0.5, 0.5), (0, 50), (900, 70)),
          [text("Continue before the time runs out!", 44, font=BOLD, color=SOFT, autosize=True)])
    t.add("countdownTrack", "CountdownTrack", "gameOverMenu", rect((0.5, 0.5), (0, -40), (760, 56)),
          [image("#00000080", "bar")])
    t.add("countdownFill", "CountdownFill", "countdownTrack", stretch(), [image(YELLOW, "bar_fill", fill=1)])
    t.button("continue", "ContinueButton", "gameOverMenu", rect((0.5, 0.5), (0, -260), (680, 200)), PURPLE,
             "CONTINUE", 84, icon="icon_video", icon_size=110)
    # The restart button waits for the end of the countdown.
    t.button("restart", "RestartButton", "gameOverMenu", rect((0.5, 0.5), (0, -260), (680, 200)), GREEN, "RESTART",
             84, icon="icon_restart", icon_size=100, active=False)
    t.add("cancel", "CancelButton", "gameOverMenu", rect((0.5, 0.5), (0, -480), (520, 110)),
          [image("#FFFFFF00", raycast=True), {"type": "Button", "transition": "None"}, press_animator()], active=False)
    t.add("cancelLabel", "Label", "cancel", stretch(), [text("No, thanks", 54, color=SOFT, font=BOLD)])
    return t


# --- attack reactions ------------------------------------------------------------------------------


def attack_reactions():
    t = Template()
    t.add("attackReactions", "AttackReactionSpawner", None, stretch(), [{
        "type": "AttackReactionSpawner",
        "_hitSprites": [sprite("hit_" + w) for w in ("nice", "great", "cool", "perfect")],
        "_missSprites": [sprite("miss_" + w) for w in ("ouch", "oops", "miss")],
        "_sideOffset": 200,
        "_startTransform": ref("reactionStart"),
        "_endTransform": ref("reactionEnd"),
    }])
    t.add("reactionStart", "StartMarker", "attackReactions", rect((0.5, 0.5), (0, 0), (10, 10)))
    t.add("reactionEnd", "EndMarker", "attackReactions", rect((0.5, 0.5), (0, 300), (10, 10)))
    return t


def attack_reaction():
    t = Template()
    t.add("attackReaction", "AttackReaction", None, rect((0.5, 0.5), (0, 0), (560, 200)), [
        image(WHITE, "hit_nice", preserve=True),
        {"type": "AttackReaction", "_image": ref("attackReaction", "Image"), "_reactionMovementDuration": 1},
    ])
    return t


# --- shop ------------------------------------------------------------------------------------------

SHOP_COLUMNS = 3
SHOP_CELL = 260
SHOP_SPACING = 36
SHOP_PAGE = 12


def shop_menu():
    t = Template()
    screen_root(t, "shopMenu", "ShopMenu", {
        "type": "ShopMenu",
        "_canvasGroup": ref("shopMenu", "CanvasGroup"),
        "_closeButton": ref("close", "Button"),
        "_watchVideoForSelectedSkinButton": ref("selectedSkinVideo", "Button"),
        "_watchVideoForRandomSkinButton": ref("randomSkinVideo", "Button"),
        "_shopSkinCellsGroupTransform": ref("cells"),
        "_shopSkinCellsOnePageCount": SHOP_PAGE,
    })
    t.add("background", "Background", "shopMenu", stretch(), [image(NIGHT, raycast=True)])
    t.add("glow", "Glow", "shopMenu", rect((0.5, 1), (0, -180), (1400, 900)), [image("#7B5CFF40", "glow")])
    t.add("title", "Title", "shopMenu", rect((0.5, 1), (0, -150), (700, 140)), [text("SKINS", 110, wrap=False)])
    t.round_button("close", "CloseButton", "shopMenu", rect((1, 1), (-110, -150), (136, 136)), RED, "icon_cross",
                   64)
    rows = (SHOP_PAGE + SHOP_COLUMNS - 1) // SHOP_COLUMNS
    width = SHOP_COLUMNS * SHOP_CELL + (SHOP_COLUMNS - 1) * SHOP_SPACING
    height = rows * SHOP_CELL + (rows - 1) * SHOP_SPACING
    t.add("cellsPanel", "CellsPanel", "shopMenu", rect((0.5, 0.5), (0, 90), (width + 80, height + 80)),
          [image("#FFFFFF14", "panel", sliced=True)])
    t.add("cells", "Cells", "cellsPanel", rect((0.5, 0.5), (0, 0), (width, height)), [
        {"type": "GridLayoutGroup", "_cellSize": [SHOP_CELL, SHOP_CELL], "_spacing": [SHOP_SPACING, SHOP_SPACING],
         "_constraintCount": SHOP_COLUMNS}])
    t.button("selectedSkinVideo", "GetSelectedButton", "shopMenu", rect((0.5, 0), (-250, 270), (470, 180)), PURPLE,
             "GET IT", 66, icon="icon_video", icon_size=90)
    t.button("randomSkinVideo", "GetRandomButton", "shopMenu", rect((0.5, 0), (250, 270), (470, 180)), ORANGE,
             "RANDOM", 66, icon="icon_video", icon_size=90)
    return t


SHOP_LOCKED = "#3A3270FF"


def shop_skin_cell():
    t = Template()
    t.add("cell", "ShopSkinCell", None, rect((0.5, 0.5), (0, 0), (SHOP_CELL, SHOP_CELL)), [
        image("#FFFFFF00", raycast=True),
        {"type": "Button", "transition": "None"},
        {"type": "ButtonAnimatorGroup", "_buttonAnimators": [ref("frame", "ButtonAnimator")]},
        {"type": "ShopSkinCell",
         "_selectButton": ref("cell", "Button"),
         "_buttonImage": ref("cell", "Image"),
         "_backgroundImage": ref("frame", "Image"),
         "_outlineImage": ref("outline"),
         "_unknownSkinImage": ref("unknown"),
         "_skinImage": ref("skin", "Image"),
         "_ownEffect": ref("ownEffect"),
         "_selectParticleSystem": ref("selectSparks", "ParticleSystem"),
         "_checkmark": ref("checkmark"),
         "_buttonAnimatorGroup": ref("cell", "ButtonAnimatorGroup"),
         "_unlockedBackgroundColor": "#6C5CE7FF",
         "_ownedBackgroundColor": "#4A90E2FF",
         "_selectedBackgroundColor": "#FFB627FF"},
    ])
    t.add("frame", "Frame", "cell", stretch(), [image(SHOP_LOCKED, "cell", sliced=True), {
        "type": "ButtonAnimator", "_downAnimationSettings": {"Scale": [0.9, 0.9, 1], "Duration": 0.08, "Ease": "OutQuad"},
        "_upAnimationSettings": {"Scale": [1, 1, 1], "Duration": 0.2, "Ease": "OutBack"}}])
    t.add("ownEffect", "OwnEffect", "frame", rect((0.5, 0.5), (0, 8), (250, 250)), [image("#FFFFFF73", "glow")],
          active=False)
    t.add("unknown", "Unknown", "frame", rect((0.5, 0.5), (0, 10), (120, 120)),
          [image("#FFFFFF40", "icon_question", preserve=True)])
    t.add("skin", "Skin", "frame", rect((0.5, 0.5), (0, 10), (200, 200)), [image(WHITE, preserve=True)], active=False)
    t.add("outline", "Outline", "frame", stretch(-6, -6, -6, -6), [image("#FFFFFFCC", "cell_outline", sliced=True)],
          active=False)
    t.add("checkmark", "Checkmark", "frame", rect((1, 1), (-30, -30), (84, 84)), [image(GREEN, "circle")],
          active=False)
    t.add("checkmarkIcon", "Check", "checkmark", rect((0.5, 0.5), (0, 0), (56, 56)),
          [image(WHITE, "icon_check", preserve=True)])
    t.add("selectSparks", "Sparks", "frame", rect((0.5, 0.5), (0, 0), (10, 10)), [burst(YELLOW, 16), SPARK])
    return t


# --- skin screens ----------------------------------------------------------------------------------


def skin_unlocking_menu():
    t = Template()
    screen_root(t, "skinUnlockingMenu", "SkinUnlockingMenu", {
        "type": "SkinUnlockingMenu",
        "_canvasGroup": ref("skinUnlockingMenu", "CanvasGroup"),
        "_titleLabel": ref("title", "Text"),
        "_lockedText": "NEW SKIN",
        "_unlockedText": "UNLOCKED!",
        "_lockedSkinGroup": ref("lockedGroup", "LockedSkinGroup"),
        "_unlockedSkinGroup": ref("unlockedGroup", "UnlockedSkinGroup"),
        "_progressBarImage": ref("progressFill", "Image"),
        "_progressBarFillDuration": 1,
        "_progressBarEase": "OutQuad",
        "_skinProgressPercentageLabel": ref("percentage", "Text"),
        "_continueButton": ref("continue", "Button"),
        "_getButton": ref("get", "Button"),
        "_denyButton": ref("deny", "Button"),
        "_getButtonLabel": ref("getLabel", "Text"),
        "_getButtonText": "GET IT!",
        "_getButtonVideoGlyphText": "<sprite name=\"video\">",
        "_skinProgressCompleteParticleSystem": ref("completeSparks", "ParticleSystem"),
        "_skinImage": ref("skin", "Image"),
        "_raysTransform": ref("rays"),
        "_raysRotationDuration": 8,
    })
    t.add("background", "Background", "skinUnlockingMenu", stretch(), [image("#1A1446F2", raycast=True)])
    t.add("title", "Title", "skinUnlockingMenu", rect((0.5, 1), (0, -300), (980, 170)),
          [text("NEW SKIN", 120, autosize=True, wrap=False, min_size=60)])
    # Locked look: the mystery skin and its progress
    t.add("lockedGroup", "LockedLook", "skinUnlockingMenu", stretch(), [
        group(False), {"type": "LockedSkinGroup", "_canvasGroup": ref("lockedGroup", "CanvasGroup")}])
    t.add("mysteryGlow", "Glow", "lockedGroup", rect((0.5, 0.5), (0, 250), (900, 900)), [image("#8E5CF766", "glow")])
    t.add("mystery", "Mystery", "lockedGroup", rect((0.5, 0.5), (0, 250), (520, 520)), [image("#3A3270FF", "circle")])
    t.add("mysteryIcon", "Question", "mystery", rect((0.5, 0.5), (0, 0), (300, 300)),
          [image("#FFFFFF59", "icon_question", preserve=True)])
    t.add("lockBadge", "LockBadge", "mystery", rect((1, 0), (-70, 70), (150, 150)), [image(ORANGE, "circle")])
    t.add("lockIcon", "Lock", "lockBadge", rect((0.5, 0.5), (0, 4), (88, 88)), [image(WHITE, "icon_lock", preserve=True)])
    t.add("progressTrack", "ProgressTrack", "lockedGroup", rect((0.5, 0.5), (0, -170), (760, 56)),
          [image("#00000080", "bar")])
    t.add("progressFill", "ProgressFill", "progressTrack", stretch(), [image(YELLOW, "bar_fill", fill=0)])
    t.add("percentage", "Percentage", "lockedGroup", rect((0.5, 0.5), (0, -290), (500, 130)),
          [text("0%", 110, wrap=False)])
    # Unlocked look: the skin over turning rays, with the offer
    t.add("unlockedGroup", "UnlockedLook", "skinUnlockingMenu", stretch(), [
        group(False), {"type": "UnlockedSkinGroup", "_canvasGroup": ref("unlockedGroup", "CanvasGroup")}])
    rays(t, "rays", "unlockedGroup", rect((0.5, 0.5), (0, 250), (1400, 1400)), "#FFD23F8C")
    t.add("skinGlow", "Glow", "unlockedGroup", rect((0.5, 0.5), (0, 250), (800, 800)), [image("#FFFFFF80", "glow")])
    t.add("skin", "Skin", "unlockedGroup", rect((0.5, 0.5), (0, 250), (560, 560)), [image(WHITE, preserve=True)])
    t.add("completeSparks", "Sparks", "unlockedGroup", rect((0.5, 0.5), (0, 250), (10, 10)),
          [burst(YELLOW, 40, speed=(400, 900), size=(40, 80)), SPARK])
    t.button("get", "GetButton", "unlockedGroup", rect((0.5, 0), (0, 520), (680, 200)), PURPLE, "GET IT!", 88,
             label_id="getLabel", sprites=TEXT_SPRITES)
    t.add("deny", "DenyButton", "unlockedGroup", rect((0.5, 0), (0, 300), (520, 110)),
          [image("#FFFFFF00", raycast=True), {"type": "Button", "transition": "None"}, press_animator()])
    t.add("denyLabel", "Label", "deny", stretch(), [text("No, thanks", 54, color=SOFT, font=BOLD)])
    # While the skin is not complete, continue is the only way on.
    t.button("continue", "ContinueButton", "skinUnlockingMenu", rect((0.5, 0), (0, 360), (640, 200)), GREEN,
             "CONTINUE", 84)
    return t


def skin_owned_menu():
    t = Template()
    screen_root(t, "skinOwnedMenu", "SkinOwnedMenu", {
        "type": "SkinOwnedMenu",
        "_canvasGroup": ref("skinOwnedMenu", "CanvasGroup"),
        "_skinImage": ref("skin", "Image"),
        "_raysTransform": ref("rays"),
        "_raysRotationDuration": 8,
        "_continueButton": ref("continue", "Button"),
    })
    # Opaque: it opens over the skin-unlocking screen, whose offer must not show through.
    t.add("background", "Background", "skinOwnedMenu", stretch(), [image("#1A1446FF", raycast=True)])
    t.add("title", "Title", "skinOwnedMenu", rect((0.5, 1), (0, -300), (980, 170)),
          [text("NEW SKIN!", 120, autosize=True, wrap=False, min_size=60)])
    rays(t, "rays", "skinOwnedMenu", rect((0.5, 0.5), (0, 200), (1400, 1400)), "#FFD23F8C")
    t.add("skinGlow", "Glow", "skinOwnedMenu", rect((0.5, 0.5), (0, 200), (800, 800)), [image("#FFFFFF80", "glow")])
    t.add("skin", "Skin", "skinOwnedMenu", rect((0.5, 0.5), (0, 200), (600, 600)), [image(WHITE, preserve=True)])
    t.add("caption", "Caption", "skinOwnedMenu", rect((0.5, 0), (0, 640), (900, 80)),
          [text("It is yours. Go try it out!", 48, font=BOLD, color=SOFT, autosize=True)])
    t.button("continue", "ContinueButton", "skinOwnedMenu", rect((0.5, 0), (0, 400), (640, 200)), GREEN,
             "EQUIP", 88, icon="icon_check", icon_size=96)
    return t


# --- the whole canvas ------------------------------------------------------------------------------

# Bottom to top: later screens draw above earlier ones and take pointers first.
SCREENS = [
    ("AttackControl", attack_control, "attackControl"),
    ("Hud", hud, "hud"),
    ("AttackReactions", attack_reactions, "attackReactions"),
    ("MainMenu", main_menu, "mainMenu"),
    ("SettingsButton", settings_button, "settingsButton"),
    ("ShopMenu", shop_menu, "shopMenu"),
    ("GameOverMenu", game_over_menu, "gameOverMenu"),
    ("SkinUnlockingMenu", skin_unlocking_menu, "skinUnlockingMenu"),
    ("SkinOwnedMenu", skin_owned_menu, "skinOwnedMenu"),
    ("SettingsPopup", settings_popup, "settingsPopup"),
    ("LoadingScreen", loading_screen, "loadingScreen"),
]
TEMPLATES = [("AttackReaction", attack_reaction), ("ShopSkinCell", shop_skin_cell)]


def screens_canvas():
    objects = [
        {"id": "gameCanvas", "name": "GameCanvas", "rect": {},
         "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5,
                         "sortOrder": 0}]},
        {"id": "eventSystem", "name": "EventSystem", "components": [{"type": "EventSystem"}]},
    ]
    for file_name, _, root in SCREENS:
        objects.append({"id": root, "parent": "gameCanvas", "prefab": "ui/%s.json" % file_name})
    # The screens the states, the settings command and the popup receive by their type.
    bound = ["MainMenu", "Hud", "SettingsPopup", "SettingsButton", "GameOverMenu", "ShopMenu", "SkinOwnedMenu",
             "SkinUnlockingMenu"]
    roots = {file_name: root for file_name, _, root in SCREENS}
    objects.append({"id": "screenBindings", "name": "ScreenBindings", "components": [
        {"type": "SceneBinding", "_components": [ref(roots[name], name) for name in bound]}]})
    return {"objects": objects}


def write(name, data):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(os.path.join(OUT, "fonts"), exist_ok=True)
    for file_name, build, _ in SCREENS:
        write(file_name, build().json())
    for file_name, build in TEMPLATES:
        write(file_name, build().json())
    write("Screens", screens_canvas())
    write("TextSprites", {"type": "TextSpriteAsset",
                          "sprites": [{"name": "video", "sprite": sprite("icon_video"), "scale": 1.1}]})
    with open(os.path.join(OUT, "fonts", "Display.json"), "w") as f:
        json.dump({"primary": "NotoSansDisplay-Bold.ttf", "fallbacks": "noto-bold"}, f)
        f.write("\n")
    with open(os.path.join(OUT, "fonts", "Bold.json"), "w") as f:
        json.dump({"fallbacks": "noto-bold"}, f)
        f.write("\n")
    print("wrote", len(SCREENS) + len(TEMPLATES) + 2, "files to", OUT)


if __name__ == "__main__":
    main()
