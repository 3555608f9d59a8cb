"""The gameplay materials (engine material JSON)."""
import os

from scene import asset, color, write_json

ROOT = os.path.join("assets", "gameplay", "materials")
TEX = "gameplay/textures/"


def path(name):
    return "gameplay/materials/" + name + ".json"


def lit(c, gloss=0.25, spec=None, emission=None):
    m = {"shader": "lit", "color": color(c), "properties": {"_Glossiness": gloss}}
    if spec is not None:
        m["properties"]["_SpecColor"] = color(spec)
    if emission is not None:
        m["properties"]["_EmissionColor"] = color(emission)
    return m


def glazed(c, reflect=0.35):
    """Glazed ceramic: a sharp highlight and the room mirrored at grazing angles."""
    m = lit(c, 0.85, spec=(0.7, 0.7, 0.7))
    m["properties"]["_Reflectivity"] = reflect
    return m


def metal(c, gloss, spec, reflect=0.5):
    m = lit(c, gloss, spec=spec)
    m["properties"]["_Reflectivity"] = reflect
    return m


def skin(c, warm, strength=0.5, gloss=0.42, spec=(0.16, 0.14, 0.13)):
    """Skin: a soft wrapped diffuse, warm where light passes under it and at grazing angles, a slight sheen."""
    m = lit(c, gloss, spec=spec)
    m["properties"]["_Subsurface"] = strength
    m["properties"]["_SubsurfaceColor"] = color(warm)
    return m


def textured(texture, c=(1, 1, 1, 1), scale=(1, 1), gloss=0.2, shader="lit"):
    m = {"shader": shader, "color": color(c), "texture": asset(TEX + texture), "textureScale": list(scale)}
    if shader == "lit":
        m["properties"] = {"_Glossiness": gloss}
    return m


def transparent(c, gloss=0.6, emission=None):
    m = {"shader": "transparent", "color": color(c), "properties": {"_Glossiness": gloss}}
    if emission is not None:
        m["properties"]["_EmissionColor"] = color(emission)
    return m


def decal(texture, c=(1, 1, 1, 1), lit_decal=False):
    return {"shader": "transparent" if lit_decal else "unlit_transparent", "color": color(c),
            "texture": asset(TEX + texture)}


def particle(texture, additive=False):
    return {"shader": "particle_additive" if additive else "particle", "texture": asset(TEX + texture)}


def sky(top, horizon, ground, exposure=1.0):
    return {"shader": "skybox", "properties": {"_SkyColor": color(top), "_HorizonColor": color(horizon),
                                               "_GroundColor": color(ground), "_Exposure": exposure}}


MATERIALS = {
    # Skin tones and nails.
    "skin_fair": skin((0.9, 0.68, 0.6), (1.0, 0.45, 0.36), 0.5),
    "skin_light": skin((0.84, 0.6, 0.47), (1.0, 0.45, 0.3), 0.5),
    "skin_tan": skin((0.72, 0.49, 0.34), (0.95, 0.42, 0.25), 0.45),
    "skin_dark": skin((0.43, 0.27, 0.18), (0.8, 0.35, 0.2), 0.45, gloss=0.48, spec=(0.2, 0.17, 0.15)),
    "nail_natural": lit((0.98, 0.85, 0.8), 0.7, spec=(0.5, 0.5, 0.5)),
    "nail_red": lit((0.86, 0.06, 0.18), 0.85, spec=(0.8, 0.8, 0.8)),
    "nail_violet": lit((0.52, 0.16, 0.62), 0.85, spec=(0.8, 0.8, 0.8)),
    "flesh_cut": lit((0.72, 0.05, 0.08), 0.6, spec=(0.4, 0.3, 0.3)),
    # Tables.
    "wood_oak": textured("wood_oak.png", scale=(3, 3), gloss=0.3),
    "wood_walnut": textured("wood_walnut.png", scale=(3, 3), gloss=0.45),
    "wood_birch": textured("wood_birch.png", scale=(3, 3), gloss=0.25),
    "wood_workbench": textured("wood_workbench.png", scale=(2.5, 2.5), gloss=0.15),
    "cloth_gingham": textured("cloth_gingham.png", scale=(6, 6), gloss=0.05),
    # Props.
    "ceramic_white": glazed((0.95, 0.95, 0.93)),
    "ceramic_blue": glazed((0.2, 0.42, 0.78)),
    "ceramic_red": glazed((0.82, 0.18, 0.16)),
    "terracotta": lit((0.72, 0.36, 0.22), 0.15, spec=(0.1, 0.08, 0.06)),
    "soil": lit((0.22, 0.15, 0.1), 0.05, spec=(0.05, 0.05, 0.05)),
    "coffee": lit((0.25, 0.13, 0.06), 0.9, spec=(0.5, 0.4, 0.3)),
    "book_red": lit((0.7, 0.12, 0.12), 0.2),
    "book_green": lit((0.16, 0.45, 0.28), 0.2),
    "book_blue": lit((0.16, 0.26, 0.55), 0.2),
    "book_paper": lit((0.96, 0.93, 0.84), 0.05, spec=(0.04, 0.04, 0.04)),
    "pencil_yellow": lit((0.98, 0.78, 0.12), 0.5),
    "pencil_wood": lit((0.9, 0.72, 0.5), 0.1),
    "pencil_graphite": lit((0.18, 0.18, 0.2), 0.6),
    "pencil_eraser": lit((0.95, 0.5, 0.55), 0.1),
    "metal_steel": metal((0.62, 0.64, 0.68), 0.85, (0.9, 0.9, 0.9), 0.55),
    "metal_dark": metal((0.26, 0.27, 0.3), 0.7, (0.6, 0.6, 0.6), 0.3),
    "metal_brass": metal((0.78, 0.6, 0.26), 0.8, (0.95, 0.8, 0.45), 0.45),
    "plastic_red": lit((0.85, 0.12, 0.1), 0.55),
    "plastic_yellow": lit((1.0, 0.8, 0.1), 0.55),
    "plastic_black": lit((0.08, 0.08, 0.09), 0.5),
    "plastic_green": lit((0.2, 0.62, 0.3), 0.55),
    "glass_clear": dict(transparent((0.85, 0.93, 1.0, 0.3), 0.95),
                        properties={"_Glossiness": 0.95, "_SpecColor": color((1, 1, 1)), "_Reflectivity": 0.6}),
    "juice_orange": transparent((1.0, 0.55, 0.05, 0.85), 0.7),
    "ketchup": lit((0.72, 0.04, 0.04), 0.75, spec=(0.7, 0.6, 0.6)),
    "mustard": lit((0.95, 0.75, 0.1), 0.75, spec=(0.7, 0.6, 0.6)),
    "paper_napkin": lit((0.98, 0.98, 0.97), 0.05, spec=(0.03, 0.03, 0.03)),
    "leaf_green": lit((0.28, 0.6, 0.18), 0.4),
    "stem_brown": lit((0.38, 0.24, 0.12), 0.2),
    "candle_wax": lit((0.98, 0.95, 0.86), 0.3, emission=(0.1, 0.08, 0.04)),
    "flame": {"shader": "unlit", "color": color((1.0, 0.75, 0.25))},
    # Food.
    "apple_red": lit((0.82, 0.08, 0.1), 0.7, spec=(0.6, 0.5, 0.5)),
    "apple_green": lit((0.55, 0.82, 0.2), 0.7, spec=(0.6, 0.6, 0.5)),
    "apple_flesh": lit((0.98, 0.94, 0.78), 0.3),
    "tomato_red": lit((0.92, 0.14, 0.08), 0.85, spec=(0.8, 0.7, 0.7)),
    "tomato_flesh": lit((0.95, 0.3, 0.2), 0.5),
    "orange_peel": lit((1.0, 0.55, 0.05), 0.55),
    "orange_flesh": lit((1.0, 0.7, 0.25), 0.45),
    "lemon_peel": lit((1.0, 0.9, 0.2), 0.6),
    "lemon_flesh": lit((1.0, 0.95, 0.55), 0.45),
    "watermelon_rind": lit((0.15, 0.5, 0.18), 0.5),
    "watermelon_flesh": lit((0.95, 0.25, 0.35), 0.45),
    "cheese": lit((1.0, 0.8, 0.28), 0.35),
    # Light bulbs.
    "bulb_glass": transparent((1.0, 0.97, 0.85, 0.45), 0.95, emission=(0.55, 0.45, 0.2)),
    "bulb_filament": {"shader": "unlit", "color": color((1.0, 0.85, 0.45))},
    "bulb_base": lit((0.75, 0.75, 0.72), 0.85, spec=(0.9, 0.9, 0.9)),
    # Nails.
    "nail_steel": lit((0.62, 0.64, 0.68), 0.9, spec=(1.0, 1.0, 1.0)),
    # Soft darkening of the table under what stands on it.
    "contact_shadow": {"shader": "unlit_transparent", "color": color((0.0, 0.0, 0.0, 0.5)),
                       "texture": asset(TEX + "particle_soft.png")},
    # Decals.
    "decal_aim_sharp": decal("aim_sharp.png"),
    "decal_aim_blunt": decal("aim_blunt.png"),
    "decal_knife_mark": decal("hit_mark_knife.png", lit_decal=True),
    "decal_crack": decal("hit_mark_crack.png", lit_decal=True),
    "decal_wound_cut": decal("wound_cut.png", lit_decal=True),
    "decal_wound_bruise": decal("wound_bruise.png", lit_decal=True),
    "decal_splat_red": decal("splat_red.png", lit_decal=True),
    "decal_splat_orange": decal("splat_orange.png", lit_decal=True),
    "decal_splat_green": decal("splat_green.png", lit_decal=True),
    "decal_splat_yellow": decal("splat_yellow.png", lit_decal=True),
    "decal_splat_glass": decal("splat_glass.png", lit_decal=True),
    # Particles.
    "particle_soft": particle("particle_soft.png"),
    "particle_chip": particle("particle_chip.png"),
    "particle_spark": particle("particle_soft.png", additive=True),
    "particle_shard": particle("particle_shard.png"),
    # Skies.
    "sky_kitchen": sky((0.55, 0.72, 0.92), (0.95, 0.9, 0.82), (0.45, 0.38, 0.3)),
    "sky_study": sky((0.18, 0.2, 0.32), (0.55, 0.42, 0.32), (0.15, 0.1, 0.08), 0.9),
    "sky_workshop": sky((0.32, 0.36, 0.4), (0.62, 0.6, 0.55), (0.22, 0.2, 0.18)),
    "sky_diner": sky((0.98, 0.62, 0.5), (1.0, 0.88, 0.7), (0.4, 0.22, 0.2)),
}


def main():
    for name, data in MATERIALS.items():
        write_json(os.path.join(ROOT, name + ".json"), data)
