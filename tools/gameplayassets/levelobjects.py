"""Objects on the table: food and light bulbs that break, nails that sink, and the weapon's routes."""
import math
import os

import materials as M
from scene import (Template, asset, box_collider, mesh_renderer, particles, ref, sphere_collider, timed_destroy,
                   write_json)

OUT = "assets/levels/objects"
PATHS = "assets/levels/paths"
FX = "assets/gameplay/effects"

FOOD = {
    # name: (peel, flesh, splat, juice colours, radius, shape)
    "Apple": ("apple_red", "apple_flesh", "Splat_Red", ((0.98, 0.92, 0.7, 1), (0.85, 0.1, 0.1, 1)), 0.5, "round"),
    "GreenApple": ("apple_green", "apple_flesh", "Splat_Green", ((0.98, 0.95, 0.7, 1), (0.5, 0.8, 0.2, 1)), 0.5, "round"),
    "Tomato": ("tomato_red", "tomato_flesh", "Splat_Red", ((1.0, 0.25, 0.15, 1), (0.9, 0.1, 0.05, 1)), 0.48, "round"),
    "Orange": ("orange_peel", "orange_flesh", "Splat_Orange", ((1.0, 0.7, 0.2, 1), (1.0, 0.5, 0.05, 1)), 0.52, "round"),
    "Lemon": ("lemon_peel", "lemon_flesh", "Splat_Yellow", ((1.0, 0.95, 0.5, 1), (1.0, 0.85, 0.2, 1)), 0.42, "oval"),
    "Watermelon": ("watermelon_rind", "watermelon_flesh", "Splat_Red", ((1.0, 0.35, 0.45, 1), (0.95, 0.2, 0.3, 1)), 0.7,
                   "round"),
    "Cheese": ("cheese", "cheese", "Splat_Yellow", ((1.0, 0.85, 0.35, 1), (1.0, 0.75, 0.2, 1)), 0.55, "wedge"),
}


def splats():
    for name, mat in (("Splat_Red", "decal_splat_red"), ("Splat_Orange", "decal_splat_orange"),
                      ("Splat_Green", "decal_splat_green"), ("Splat_Yellow", "decal_splat_yellow"),
                      ("Splat_Glass", "decal_splat_glass")):
        t = Template()
        t.add("splat", name, components=[{"type": "Decal", "material": asset(M.path(mat)), "size": [1.6, 1.6]}])
        t.write(os.path.join(FX, name + ".json"))
    t = Template()
    t.add("burst", "GlassBurst", components=[
        particles(M.path("particle_shard"), lifetime=(0.5, 0.9), speed=(3.0, 6.0), size=(0.1, 0.22),
                  colors=((0.9, 0.97, 1.0, 0.9), (1.0, 1.0, 0.85, 0.8)), gravity=2.0, burst=34, shape="Sphere",
                  radius=0.2, play_on_awake=False),
        timed_destroy(2.0)])
    t.write(os.path.join(FX, "GlassBurst.json"))


class Group:
    """A template holding several breakables or nails under one root."""

    def __init__(self, name):
        self.t = Template()
        self.t.add("root", name)
        self.n = 0

    def new_id(self, stem):
        self.n += 1
        return "%s%d" % (stem, self.n)

    def food(self, kind, pos, result="Hit", yaw=0.0):
        peel, flesh, splat, juice, r, shape = FOOD[kind]
        t = self.t
        oid = self.new_id("food")
        if shape == "wedge":
            collider = box_collider(size=(r * 2, r * 1.1, r * 2), center=(0, r * 0.55, 0))
        else:
            collider = sphere_collider(r, (0, r * 0.95, 0))
        t.add(oid, kind, parent="root", pos=pos, rot=(0, yaw, 0), components=[
            {"type": "Food", "_interactionResult": result,
             "_interactionParticleSystem": ref(oid + "_juice", "ParticleSystem"),
             "_collider": ref(oid, "SphereCollider" if shape != "wedge" else "BoxCollider"),
             "_body": ref(oid + "_body"),
             "_parts": [ref(oid + "_half1"), ref(oid + "_half2")],
             "_splats": [asset("gameplay/effects/%s.json" % splat)],
             "_useSplatForAllInteractionTypes": True,
             "_explosionForce": 260.0, "_explosionUpwardsModifier": 0.6, "_explosionRadius": 2.0},
            collider])
        t.add(oid + "_body", "Body", parent=oid)
        if shape == "wedge":
            t.add(oid + "_m", "Cheese", parent=oid + "_body", pos=(-r, 0, -r), scale=(r * 2, r * 2.2, r * 2),
                  components=[mesh_renderer(asset("gameplay/meshes/wedge.obj"), [M.path(peel)])])
        else:
            sy = 0.85 if shape == "oval" else 0.95
            sx = 1.25 if shape == "oval" else 1.0
            t.add(oid + "_m", "Fruit", parent=oid + "_body", pos=(0, r * sy, 0), scale=(r * 2 * sx, r * 2 * sy, r * 2),
                  components=[mesh_renderer("sphere", [M.path(peel)])])
            if kind in ("Apple", "GreenApple", "Tomato"):
                t.add(oid + "_stem", "Stem", parent=oid + "_body", pos=(0, r * 1.9, 0), scale=(0.08, 0.14, 0.08),
                      components=[mesh_renderer("cylinder", [M.path("stem_brown")])])
                t.add(oid + "_leaf", "Leaf", parent=oid + "_body", pos=(0.12, r * 1.95, 0), rot=(0, 0, -30),
                      scale=(0.25, 0.05, 0.14), components=[mesh_renderer("sphere", [M.path("leaf_green")])])
        # Two halves lying cut side down, waiting inside the whole.
        for k, side in ((1, -1), (2, 1)):
            h = oid + "_half%d" % k
            t.add(h, "Half", parent=oid, pos=(side * r * 0.5, 0, 0), rot=(0, 0, side * 90), active=False,
                  components=[box_collider(size=(r * 2, r, r * 2), center=(0, r * 0.5, 0))])
            t.add(h + "_peel", "Peel", parent=h, scale=(r * 2, r * 2, r * 2),
                  components=[mesh_renderer(asset("gameplay/meshes/hemisphere.obj"), [M.path(peel)])])
            t.add(h + "_flesh", "Flesh", parent=h, pos=(0, 0.005, 0), scale=(r * 1.8, 0.02, r * 1.8),
                  components=[mesh_renderer("cylinder", [M.path(flesh)])])
        t.add(oid + "_juice", "Juice", parent=oid, pos=(0, r, 0), components=[
            particles(M.path("particle_soft"), lifetime=(0.3, 0.6), speed=(2.0, 4.5), size=(0.1, 0.2),
                      colors=juice, gravity=1.8, burst=24, shape="Sphere", radius=0.2, play_on_awake=False)])

    def bulb(self, pos, result="Miss"):
        t = self.t
        oid = self.new_id("bulb")
        t.add(oid, "Lightbulb", parent="root", pos=pos, components=[
            {"type": "Lightbulb", "_interactionResult": result,
             "_interactionParticleSystem": ref(oid + "_sparkle", "ParticleSystem"),
             "_collider": ref(oid, "SphereCollider"),
             "_body": ref(oid + "_body"),
             "_parts": [ref(oid + "_shard%d" % k) for k in range(4)] + [ref(oid + "_base_part")],
             "_splats": [asset("gameplay/effects/Splat_Glass.json")],
             "_useSplatForAllInteractionTypes": False,
             "_explosionParticleSystem": ref(oid + "_burst", "ParticleSystem"),
             "_explosionForce": 180.0, "_explosionUpwardsModifier": 1.0, "_explosionRadius": 2.0},
            sphere_collider(0.55, (0, 1.05, 0))])
        t.add(oid + "_body", "Body", parent=oid)
        t.add(oid + "_glass", "Glass", parent=oid + "_body", pos=(0, 1.1, 0), scale=(1.05, 1.15, 1.05),
              components=[mesh_renderer("sphere", [M.path("bulb_glass")])])
        t.add(oid + "_neck", "Neck", parent=oid + "_body", pos=(0, 0.5, 0), scale=(0.6, 0.2, 0.6),
              components=[mesh_renderer("cylinder", [M.path("bulb_glass")])])
        t.add(oid + "_filament", "Filament", parent=oid + "_body", pos=(0, 1.05, 0), scale=(0.3, 0.04, 0.04),
              components=[mesh_renderer("box", [M.path("bulb_filament")])])
        t.add(oid + "_base", "Base", parent=oid + "_body", pos=(0, 0.2, 0), scale=(0.5, 0.2, 0.5),
              components=[mesh_renderer("cylinder", [M.path("bulb_base")])])
        for k in range(4):
            a = k * math.pi / 2 + 0.4
            s = oid + "_shard%d" % k
            t.add(s, "Shard", parent=oid, pos=(math.cos(a) * 0.3, 0.9 + 0.15 * k, math.sin(a) * 0.3),
                  rot=(20 * k, 40 * k, 10), active=False, components=[box_collider(size=(0.35, 0.05, 0.3))])
            t.add(s + "_m", "Glass", parent=s, scale=(0.35, 0.05, 0.3), components=[mesh_renderer("box", [M.path("bulb_glass")])])
        t.add(oid + "_base_part", "Base", parent=oid, pos=(0, 0.2, 0), active=False,
              components=[box_collider(size=(0.5, 0.4, 0.5))])
        t.add(oid + "_base_part_m", "Base", parent=oid + "_base_part", scale=(0.5, 0.2, 0.5),
              components=[mesh_renderer("cylinder", [M.path("bulb_base")])])
        t.add(oid + "_sparkle", "Sparkle", parent=oid, pos=(0, 1.1, 0), components=[
            particles(M.path("particle_spark"), lifetime=(0.2, 0.4), speed=(2.0, 4.0), size=(0.08, 0.16),
                      colors=((1.0, 0.95, 0.7, 1), (1.0, 0.8, 0.4, 1)), gravity=0.5, burst=20, shape="Sphere",
                      radius=0.3, play_on_awake=False)])
        t.add(oid + "_burst", "GlassBurst", parent=oid, pos=(0, 1.0, 0), components=[
            particles(M.path("particle_shard"), lifetime=(0.5, 0.9), speed=(3.0, 6.0), size=(0.1, 0.22),
                      colors=((0.9, 0.97, 1.0, 0.9), (1.0, 1.0, 0.85, 0.8)), gravity=2.0, burst=34, shape="Sphere",
                      radius=0.2, play_on_awake=False)])

    def nail(self, pos, hits=2, only_goal=True, result="Hit", length=1.0):
        t = self.t
        oid = self.new_id("nail")
        t.add(oid, "Nail", parent="root", pos=(pos[0], 0.0, pos[2]), components=[
            {"type": "Nail", "_interactionResult": result, "_hitsGoal": hits,
             "_onlyGoalHitInteractionResult": only_goal, "_lenght": length,
             "_hitParticleSystem": ref(oid + "_sparks", "ParticleSystem")},
            box_collider(size=(0.7, 1.4, 0.7), center=(0, 0.7, 0))])
        t.add(oid + "_shaft", "Shaft", parent=oid, pos=(0, 0.1, 0), scale=(0.18, 1.1, 0.18),
              components=[mesh_renderer("cylinder", [M.path("nail_steel")])])
        t.add(oid + "_tip", "Tip", parent=oid, pos=(0, -1.0, 0), rot=(180, 0, 0), scale=(0.18, 0.3, 0.18),
              components=[mesh_renderer(asset("gameplay/meshes/cone.obj"), [M.path("nail_steel")])])
        t.add(oid + "_head", "Head", parent=oid, pos=(0, 1.26, 0), scale=(0.64, 0.06, 0.64),
              components=[mesh_renderer("cylinder", [M.path("nail_steel")])])
        t.add(oid + "_sparks", "Sparks", parent=oid, pos=(0, 1.35, 0), components=[
            particles(M.path("particle_spark"), lifetime=(0.12, 0.3), speed=(3.0, 7.0), size=(0.05, 0.12),
                      colors=((1.0, 0.9, 0.55, 1), (1.0, 0.55, 0.15, 1)), gravity=1.2, burst=22, shape="Hemisphere",
                      radius=0.1, play_on_awake=False)])

    def write(self, name):
        self.t.write(os.path.join(OUT, name + ".json"))
        return "levels/objects/" + name + ".json"


def route(name, points, targets=(), links=None):
    """points: list of (x, z); targets: indexes; links: {target index: [linked indexes]}."""
    links = links or {}
    t = Template()
    ids = ["wp%d" % i for i in range(len(points))]
    t.add("path", name, components=[{"type": "Path", "Waypoints": [ref(i, "Waypoint") for i in ids]}])
    for i, (x, z) in enumerate(points):
        c = {"type": "Waypoint"}
        if i in targets:
            c["Target"] = True
        if i in links:
            c["Waypoints"] = [ref(ids[j], "Waypoint") for j in links[i]]
        t.add(ids[i], ("Target %d" if i in targets else "Waypoint %d") % i, parent="path", pos=(x, 0.0, z),
              components=[c])
    t.write(os.path.join(PATHS, name + ".json"))
    return "levels/paths/" + name + ".json"
