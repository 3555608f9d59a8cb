"""Environment templates: the table, the props that hop, the strike effects and the render settings."""
import os

import materials as M
from scene import Template, asset, box_collider, mesh_renderer, particles, ref, timed_destroy, write_json

OUT = "assets/environments"
FX = "assets/gameplay/effects"


def mr(mesh, material):
    # Props never take decals: the aim marker should land on the table and the hand only.
    materials = material if isinstance(material, (list, tuple)) else [material]
    return [mesh_renderer(mesh, [M.path(m) for m in materials]), {"type": "ExcludeFromGDecal"}]


OBJ = {
    "torus": asset("gameplay/meshes/torus.obj"),
    "cone": asset("gameplay/meshes/cone.obj"),
    "hex": asset("gameplay/meshes/hex_prism.obj"),
    "wedge": asset("gameplay/meshes/wedge.obj"),
}


def prop_mesh(name):
    return asset("gameplay/meshes/props/%s.obj" % name)



class Props:
    def __init__(self, t, parent):
        self.t = t
        self.parent = parent
        self.roots = []
        self.n = 0

    def root(self, name, pos, yaw=0.0, collider=None):
        self.n += 1
        oid = "prop%d" % self.n
        comps = [box_collider(**collider)] if collider else None
        self.t.add(oid, name, parent=self.parent, pos=pos, rot=(0, yaw, 0), components=comps)
        self.roots.append(oid)
        if collider:
            # Soft darkening of the table where the prop stands; it stays on the table when the prop hops.
            size = collider["size"]
            self.t.add(oid + "_contact", "Contact", parent=self.parent, pos=(pos[0], 0.01, pos[2]), rot=(90, yaw, 0),
                       scale=(size[0] * 1.45, size[2] * 1.45, 1),
                       components=[mesh_renderer("quad", [M.path("contact_shadow")])])
        return oid

    def part(self, root, name, mesh, material, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
        self.n += 1
        oid = "%s_%d" % (root, self.n)
        self.t.add(oid, name, parent=root, pos=pos, rot=rot, scale=scale, components=mr(mesh, material))
        return oid

    def mug(self, pos, body="ceramic_white", yaw=0.0):
        r = self.root("Mug", pos, yaw, dict(size=(1.3, 1.6, 1.3), center=(0, 0.8, 0)))
        self.part(r, "Body", prop_mesh("mug"), body)
        self.part(r, "Coffee", "cylinder", "coffee", pos=(0, 1.3, 0), scale=(1.08, 0.02, 1.08))
        self.part(r, "Handle", OBJ["torus"], body, pos=(0.72, 0.8, 0), scale=(1.25, 1.4, 1.6))

    def books(self, pos, yaw=0.0, colors=("book_red", "book_blue", "book_green")):
        r = self.root("Books", pos, yaw, dict(size=(2.6, 1.2, 3.4), center=(0, 0.6, 0)))
        y = 0.0
        for k, c in enumerate(colors):
            h = 0.34 + 0.06 * (k % 2)
            turn = (-7, 5, -3)[k % 3]
            self.part(r, "Book", prop_mesh("book_thick" if k % 2 else "book_thin"), [c, "book_paper"],
                      pos=(0.05 * k, y + h / 2, -0.05 * k), rot=(0, turn, 0))
            y += h

    def pencil(self, pos, yaw=0.0):
        r = self.root("Pencil", pos, yaw, dict(size=(0.3, 0.3, 3.6), center=(0, 0.15, 0)))
        self.part(r, "Body", OBJ["hex"], "pencil_yellow", pos=(0, 0.14, 0), rot=(90, 0, 0), scale=(0.28, 2.8, 0.28))
        self.part(r, "Wood", OBJ["cone"], "pencil_wood", pos=(0, 0.14, 1.4), rot=(90, 0, 0), scale=(0.28, 0.45, 0.28))
        self.part(r, "Lead", OBJ["cone"], "pencil_graphite", pos=(0, 0.14, 1.73), rot=(90, 0, 0), scale=(0.09, 0.13, 0.09))
        self.part(r, "Ferrule", "cylinder", "metal_brass", pos=(0, 0.14, -1.5), rot=(90, 0, 0), scale=(0.3, 0.12, 0.3))
        self.part(r, "Eraser", "cylinder", "pencil_eraser", pos=(0, 0.14, -1.72), rot=(90, 0, 0), scale=(0.28, 0.12, 0.28))

    def plate(self, pos, food=None):
        r = self.root("Plate", pos, 0, dict(size=(2.6, 0.2, 2.6), center=(0, 0.1, 0)))
        self.part(r, "Plate", prop_mesh("plate"), ["ceramic_white", "ceramic_blue"])
        if food == "cheese":
            self.part(r, "Cheese", OBJ["wedge"], "cheese", pos=(-0.5, 0.07, -0.5), scale=(1.1, 1.0, 1.1))
        elif food == "apples":
            self.part(r, "Apple", "sphere", "apple_green", pos=(-0.4, 0.45, 0.1), scale=(0.8, 0.75, 0.8))
            self.part(r, "Apple", "sphere", "apple_red", pos=(0.45, 0.45, -0.2), scale=(0.8, 0.75, 0.8))
            self.part(r, "Stem", "cylinder", "stem_brown", pos=(-0.4, 0.85, 0.1), rot=(10, 0, 8), scale=(0.05, 0.1, 0.05))
            self.part(r, "Stem", "cylinder", "stem_brown", pos=(0.45, 0.85, -0.2), rot=(-8, 0, -12), scale=(0.05, 0.1, 0.05))

    def shaker(self, pos, cap="metal_steel", body="glass_clear", fill="book_paper"):
        r = self.root("Shaker", pos, 0, dict(size=(0.7, 1.4, 0.7), center=(0, 0.7, 0)))
        self.part(r, "Shaker", prop_mesh("shaker"), [body, fill, cap])

    def candle(self, pos):
        r = self.root("Candle", pos, 0, dict(size=(0.9, 2.2, 0.9), center=(0, 1.1, 0)))
        self.part(r, "Candle", prop_mesh("candle"), ["metal_brass", "candle_wax"])
        self.part(r, "Wick", "cylinder", "pencil_graphite", pos=(0, 1.72, 0), scale=(0.03, 0.07, 0.03))
        self.part(r, "Flame", "sphere", "flame", pos=(0, 1.95, 0), scale=(0.16, 0.3, 0.16))

    def toolbox(self, pos, yaw=0.0):
        r = self.root("Toolbox", pos, yaw, dict(size=(3.2, 1.6, 1.6), center=(0, 0.8, 0)))
        self.part(r, "Box", prop_mesh("toolbox_body"), "plastic_red", pos=(0, 0.65, 0))
        self.part(r, "Lid", prop_mesh("toolbox_lid"), "plastic_red", pos=(0, 1.37, 0))
        self.part(r, "Handle", "box", "plastic_black", pos=(0, 1.6, 0), scale=(1.4, 0.14, 0.22))
        self.part(r, "Latch", "box", "metal_steel", pos=(0, 1.1, -0.82), scale=(0.4, 0.3, 0.06))

    def screwdriver(self, pos, yaw=0.0):
        r = self.root("Screwdriver", pos, yaw, dict(size=(0.5, 0.5, 3.4), center=(0, 0.25, 0)))
        self.part(r, "Grip", prop_mesh("grip"), "plastic_yellow", pos=(0, 0.25, -0.9), rot=(90, 0, 0))
        self.part(r, "Shaft", "cylinder", "metal_steel", pos=(0, 0.25, 0.7), rot=(90, 0, 0), scale=(0.12, 0.9, 0.12))

    def tape(self, pos):
        r = self.root("TapeMeasure", pos, 20, dict(size=(1.2, 0.6, 1.2), center=(0, 0.3, 0)))
        self.part(r, "Case", prop_mesh("tape_case"), "plastic_yellow")
        self.part(r, "Hub", "cylinder", "plastic_black", pos=(0, 0.62, 0), scale=(0.45, 0.04, 0.45))
        self.part(r, "Blade", "box", "plastic_yellow", pos=(0.4, 0.03, 0.9), rot=(0, 20, 0), scale=(0.3, 0.02, 1.2))

    def wrench(self, pos, yaw=0.0):
        r = self.root("Wrench", pos, yaw, dict(size=(0.6, 0.2, 3.0), center=(0, 0.1, 0)))
        self.part(r, "Handle", "box", "metal_dark", pos=(0, 0.08, 0), scale=(0.32, 0.14, 2.4))
        self.part(r, "Jaw", "cylinder", "metal_dark", pos=(0, 0.08, 1.35), scale=(0.7, 0.07, 0.7))
        self.part(r, "Ring", "cylinder", "metal_dark", pos=(0, 0.08, -1.3), scale=(0.55, 0.07, 0.55))

    def bottle(self, pos, sauce):
        r = self.root("Bottle", pos, 0, dict(size=(0.9, 2.6, 0.9), center=(0, 1.3, 0)))
        self.part(r, "Bottle", prop_mesh("bottle"), [sauce, "plastic_black" if sauce == "ketchup" else "plastic_red"])

    def glass(self, pos):
        r = self.root("Glass", pos, 0, dict(size=(1.0, 1.8, 1.0), center=(0, 0.9, 0)))
        self.part(r, "Glass", prop_mesh("tumbler"), ["glass_clear", "juice_orange"])

    def napkins(self, pos, yaw=0.0):
        r = self.root("Napkins", pos, yaw, dict(size=(1.6, 1.4, 0.8), center=(0, 0.7, 0)))
        self.part(r, "Holder", prop_mesh("napkin_base"), "metal_steel", pos=(0, 0.1, 0))
        self.part(r, "Side", prop_mesh("napkin_side"), "metal_steel", pos=(0, 0.7, -0.32))
        self.part(r, "Side", prop_mesh("napkin_side"), "metal_steel", pos=(0, 0.7, 0.32))
        for k in range(5):
            self.part(r, "Paper", "box", "paper_napkin", pos=(0.02 * (k % 2), 0.74 + 0.01 * k, -0.22 + 0.11 * k),
                      rot=(0, 0, 1.5 * (k - 2)), scale=(1.4, 1.1, 0.1))

    def plant(self, pos):
        r = self.root("Plant", pos, 0, dict(size=(1.4, 2.4, 1.4), center=(0, 1.2, 0)))
        self.part(r, "Pot", prop_mesh("pot"), ["terracotta", "soil"])
        self.part(r, "Leaves", prop_mesh("leaves"), "leaf_green")


def table_effects():
    """Strike effects shared by the environments."""
    def write(name, template):
        template.write(os.path.join(FX, name + ".json"))

    t = Template()
    t.add("hit", "TableHitWood", components=[
        particles(M.path("particle_chip"), lifetime=(0.35, 0.7), speed=(2.5, 5.0), size=(0.12, 0.26),
                  colors=((0.72, 0.52, 0.3, 1), (0.45, 0.3, 0.15, 1)), gravity=2.2, burst=16, shape="Hemisphere",
                  radius=0.15),
        timed_destroy(1.2)])
    t.add("dust", "Dust", parent="hit", components=[
        particles(M.path("particle_soft"), lifetime=(0.4, 0.8), speed=(0.4, 1.2), size=(0.4, 0.8),
                  colors=((0.85, 0.78, 0.66, 0.55), (0.75, 0.68, 0.58, 0.35)), gravity=-0.05, burst=8,
                  shape="Hemisphere", radius=0.2)])
    write("TableHitWood", t)

    t = Template()
    t.add("hit", "TableHitCloth", components=[
        particles(M.path("particle_soft"), lifetime=(0.4, 0.9), speed=(1.0, 2.5), size=(0.12, 0.22),
                  colors=((1, 1, 1, 0.9), (0.9, 0.3, 0.3, 0.9)), gravity=0.4, burst=14, shape="Hemisphere", radius=0.15),
        timed_destroy(1.2)])
    write("TableHitCloth", t)

    t = Template()
    t.add("hit", "TableHitSparks", components=[
        particles(M.path("particle_spark"), lifetime=(0.15, 0.35), speed=(4.0, 8.0), size=(0.06, 0.12),
                  colors=((1.0, 0.85, 0.4, 1), (1.0, 0.6, 0.2, 1)), gravity=1.5, burst=18, shape="Hemisphere",
                  radius=0.05),
        timed_destroy(0.8)])
    t.add("dust", "Dust", parent="hit", components=[
        particles(M.path("particle_soft"), lifetime=(0.4, 0.8), speed=(0.4, 1.0), size=(0.4, 0.8),
                  colors=((0.7, 0.68, 0.64, 0.5), (0.6, 0.58, 0.55, 0.3)), gravity=-0.05, burst=8, shape="Hemisphere",
                  radius=0.2)])
    write("TableHitSparks", t)

    for name, mat, size, proj in (("HitMarkKnife", "decal_knife_mark", 0.9, 0.0),
                                  ("HitMarkCrack", "decal_crack", 1.3, 0.0),
                                  ("AimMarkerSharp", "decal_aim_sharp", 0.9, 12.0),
                                  ("AimMarkerBlunt", "decal_aim_blunt", 1.3, 14.0)):
        t = Template()
        c = {"type": "Decal", "material": asset(M.path(mat)), "size": [size, size]}
        if proj:
            c["projectionDistance"] = proj
        t.add("decal", name, components=[c])
        write(name, t)


def render_settings(name, **values):
    data = {"type": "RenderSettingsConfig"}
    data.update(values)
    write_json(os.path.join(OUT, name + "_RenderSettings.json"), data)
    return "environments/" + name + "_RenderSettings.json"


def environment(name, table_material, hit_effect, hit_mark, settings, dress, table_size=(34, 34)):
    t = Template()
    t.add("env", name, components=[])
    t.add("table", "Table", parent="env", pos=(0, -0.5, 0), components=[
        {"type": "Table"}, box_collider(size=(table_size[0], 1, table_size[1]))])
    t.add("table_top", "TableTop", parent="table", scale=(table_size[0], 1, table_size[1]),
          components=[mesh_renderer("box", [M.path(table_material)])])
    t.add("props", "Props", parent="env")
    props = Props(t, "props")
    dress(props, t)
    t.objects[0]["components"] = [{
        "type": "Environment",
        "_tableHitReactables": [ref(r) for r in props.roots],
        "HitParticleEffectPrefab": asset("gameplay/effects/%s.json" % hit_effect),
        "HitMarkPrefab": asset("gameplay/effects/%s.json" % hit_mark),
        "AimSharpDecalPrefab": asset("gameplay/effects/AimMarkerSharp.json"),
        "AimBluntDecalPrefab": asset("gameplay/effects/AimMarkerBlunt.json"),
        "RenderSettingsConfig": asset(settings),
    }]
    t.write(os.path.join(OUT, name + ".json"))


def sh_flat(c):
    # Nine coefficients per channel; a flat colour lives in L00 alone (Y00 = 0.2821).
    coefficients = []
    for channel in c[:3]:
        coefficients += [round(channel / 0.2821, 4)] + [0.0] * 8
    return {"coefficients": coefficients}


def main():
    table_effects()

    # Fog distances suit the camera's distance to the table (about 32 units), so the hand stays clear.
    kitchen = render_settings(
        "Kitchen", _ambientMode="Trilight", _ambientSkyColor=[0.5, 0.53, 0.6, 1], _ambientEquatorColor=[0.42, 0.38, 0.33, 1],
        _ambientGroundColor=[0.24, 0.2, 0.16, 1], _ambientLight=[0.42, 0.4, 0.37, 1], _ambientIntensity=0.9,
        _ambientProbe=sh_flat((0.42, 0.4, 0.37)), _defaultReflectionMode="Skybox", _defaultReflectionResolution=128,
        _flareFadeSpeed=3.0, _flareStrength=1.0, _fog=True, _fogColor=[0.93, 0.89, 0.82, 1], _fogMode="ExponentialSquared",
        _fogDensity=0.011, _fogStartDistance=0.0, _fogEndDistance=300.0, _haloStrength=0.5, _reflectionBounces=1,
        _reflectionIntensity=0.6, _skybox={"asset": M.path("sky_kitchen")}, _subtractiveShadowColor=[0.42, 0.48, 0.63, 1])
    study = render_settings(
        "Study", _ambientMode="Flat", _ambientSkyColor=[0.4, 0.36, 0.34, 1], _ambientEquatorColor=[0.32, 0.26, 0.2, 1],
        _ambientGroundColor=[0.16, 0.12, 0.1, 1], _ambientLight=[0.4, 0.33, 0.28, 1], _ambientIntensity=0.9,
        _ambientProbe=sh_flat((0.4, 0.33, 0.28)), _defaultReflectionMode="Skybox", _defaultReflectionResolution=128,
        _flareFadeSpeed=3.0, _flareStrength=1.0, _fog=True, _fogColor=[0.22, 0.17, 0.15, 1], _fogMode="Linear",
        _fogDensity=0.01, _fogStartDistance=27.0, _fogEndDistance=70.0, _haloStrength=0.5, _reflectionBounces=1,
        _reflectionIntensity=0.8, _skybox={"asset": M.path("sky_study")}, _subtractiveShadowColor=[0.3, 0.25, 0.35, 1])
    workshop = render_settings(
        "Workshop", _ambientMode="Trilight", _ambientSkyColor=[0.46, 0.5, 0.56, 1], _ambientEquatorColor=[0.38, 0.38, 0.37, 1],
        _ambientGroundColor=[0.2, 0.19, 0.18, 1], _ambientLight=[0.42, 0.42, 0.44, 1], _ambientIntensity=0.95,
        _ambientProbe=sh_flat((0.42, 0.42, 0.44)), _defaultReflectionMode="Skybox", _defaultReflectionResolution=64,
        _flareFadeSpeed=3.0, _flareStrength=0.8, _fog=True, _fogColor=[0.58, 0.6, 0.62, 1], _fogMode="Exponential",
        _fogDensity=0.018, _fogStartDistance=0.0, _fogEndDistance=300.0, _haloStrength=0.4, _reflectionBounces=1,
        _reflectionIntensity=0.5, _skybox={"asset": M.path("sky_workshop")}, _subtractiveShadowColor=[0.4, 0.42, 0.5, 1])
    diner = render_settings(
        "Diner", _ambientMode="Trilight", _ambientSkyColor=[0.62, 0.5, 0.48, 1], _ambientEquatorColor=[0.46, 0.37, 0.33, 1],
        _ambientGroundColor=[0.28, 0.18, 0.16, 1], _ambientLight=[0.5, 0.42, 0.38, 1], _ambientIntensity=0.85,
        _ambientProbe=sh_flat((0.5, 0.42, 0.38)), _defaultReflectionMode="Skybox", _defaultReflectionResolution=128,
        _flareFadeSpeed=3.0, _flareStrength=1.0, _fog=True, _fogColor=[1.0, 0.86, 0.76, 1], _fogMode="ExponentialSquared",
        _fogDensity=0.0096, _fogStartDistance=0.0, _fogEndDistance=300.0, _haloStrength=0.5, _reflectionBounces=1,
        _reflectionIntensity=0.7, _skybox={"asset": M.path("sky_diner")}, _subtractiveShadowColor=[0.5, 0.4, 0.45, 1])

    def kitchen_props(p, t):
        p.mug((-3.6, 0, 7.0), "ceramic_red", yaw=200)
        p.plate((4.4, 0, 7.4), "cheese")
        p.shaker((3.5, 0, -4.8))
        p.shaker((4.2, 0, -3.9), cap="metal_dark", fill="coffee")
        p.plant((-2.4, 0, -5.2))

    def study_props(p, t):
        p.books((4.4, 0, 7.6), yaw=-12)
        p.pencil((-3.7, 0, 6.6), yaw=20)
        p.mug((-2.4, 0, -5.0), "ceramic_blue", yaw=30)
        p.candle((3.7, 0, -4.8))

    def workshop_props(p, t):
        p.toolbox((4.2, 0, 8.0), yaw=-8)
        p.screwdriver((-3.6, 0, 7.2), yaw=-15)
        p.tape((3.7, 0, -4.8))
        p.wrench((-2.4, 0, -5.0), yaw=25)

    def diner_props(p, t):
        p.bottle((-3.9, 0, 6.8), "ketchup")
        p.bottle((-2.7, 0, 7.6), "mustard")
        p.napkins((4.4, 0, 7.4), yaw=10)
        p.glass((3.7, 0, -4.8))
        p.plate((-2.7, 0, -5.4), "apples")

    environment("Kitchen", "wood_oak", "TableHitWood", "HitMarkKnife", kitchen, kitchen_props)
    environment("Study", "wood_walnut", "TableHitWood", "HitMarkKnife", study, study_props)
    environment("Workshop", "wood_workbench", "TableHitSparks", "HitMarkCrack", workshop, workshop_props)
    environment("Diner", "cloth_gingham", "TableHitCloth", "HitMarkKnife", diner, diner_props)
