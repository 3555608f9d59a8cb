"""The hand templates: palm, wrist and five fingers, each finger with its intact and its loose copy."""
import math
import os

import hand_mesh
import materials as M
from scene import Template, asset, capsule_collider, box_collider, mesh_renderer, particles, ref, rigidbody, timed_destroy

OUT = "assets/hands"
BONES = ["ThumbFinger2_L", "IndexFinger2_L", "MiddleFinger2_L", "RingFinger2_L", "PinkyFinger2_L"]

# Knuckle (x, z), spread (degrees, towards +x), length and radius of each finger of a left hand lying
# palm down with its fingers pointing away from the player (+z). The thumb lies on the right.
FINGERS = [
    ((2.2, -1.95), 52.0, 2.75, 0.40),
    ((1.5, -0.15), 15.0, 3.3, 0.36),
    ((0.5, 0.08), 1.0, 3.6, 0.37),
    ((-0.5, -0.02), -14.0, 3.35, 0.35),
    ((-1.45, -0.42), -28.0, 2.65, 0.32),
]
PIVOT_SHARE = 0.42  # the cut joint, from the knuckle


def direction(spread):
    a = math.radians(spread)
    return (math.sin(a), 0.0, math.cos(a))


def yaw_for(spread):
    # Turns the finger's local x onto its direction (the collider lies along x).
    return spread - 90.0


class HandStyle:
    def __init__(self, name, gender, skin, nail, blood, width=1.0, length=1.0, thickness=1.0, collider_radius=0.35):
        self.shape = hand_mesh.MALE if gender == "Male" else hand_mesh.FEMALE
        self.name = name
        self.gender = gender
        self.skin = skin
        self.nail = nail
        self.blood = blood
        self.width = width
        self.length = length
        self.thickness = thickness
        self.collider_radius = collider_radius


STYLES = [
    HandStyle("Hand_Male", "Male", "skin_light", "nail_natural", (0.62, 0.02, 0.04, 1.0)),
    HandStyle("Hand_Female", "Female", "skin_fair", "nail_red", (0.7, 0.03, 0.08, 1.0), width=0.88, length=0.95,
              thickness=0.88, collider_radius=0.31),
    HandStyle("Hand_MaleDark", "Male", "skin_dark", "nail_natural", (0.5, 0.02, 0.03, 1.0), width=1.05, length=1.02,
              thickness=1.05, collider_radius=0.37),
    HandStyle("Hand_FemaleTan", "Female", "skin_tan", "nail_violet", (0.66, 0.02, 0.06, 1.0), width=0.9, length=0.97,
              thickness=0.9, collider_radius=0.32),
]


def finger_geometry(style, i):
    (kx, kz), spread, length, radius = FINGERS[i]
    kx *= style.width
    length *= style.length
    radius *= style.thickness
    d = direction(spread)
    knuckle = (kx, radius, kz)
    pivot = (kx + d[0] * length * PIVOT_SHARE, radius, kz + d[2] * length * PIVOT_SHARE)
    tip = (kx + d[0] * length, radius, kz + d[2] * length)
    return knuckle, pivot, tip, spread, length, radius


def animator_controller(style):
    clips = [{"name": "Idle", "loop": True, "tracks": []},
             {"name": "Start", "next": "Idle", "tracks": [
                 {"path": "Visual", "property": "localPosition", "keys": [[0.0, [0, 0.45, -0.25]], [0.18, [0, -0.04, 0]], [0.3, [0, 0, 0]]]},
                 {"path": "Visual", "property": "localScale", "keys": [[0.0, [1.04, 1.04, 1.04]], [0.18, [0.99, 0.97, 0.99]], [0.3, [1, 1, 1]]]}]}]
    transitions = [{"trigger": "Start", "clip": "Start"}]
    for i, bone in enumerate(BONES):
        spread = FINGERS[i][1]
        y = yaw_for(spread)
        clips.append({"name": "Hurt_%d" % i, "next": "Idle", "tracks": [
            {"path": bone, "property": "localEulerAngles",
             "keys": [[0.0, [0, y, 0]], [0.06, [0, y, 28]], [0.2, [0, y, 10]], [0.38, [0, y, 0]]]},
            {"path": "Visual", "property": "localEulerAngles",
             "keys": [[0.0, [0, 0, 0]], [0.05, [0, 0, -2.5]], [0.14, [0, 0, 1.8]], [0.24, [0, 0, -0.8]], [0.34, [0, 0, 0]]]}]})
        transitions.append({"trigger": "Hurt", "condition": {"int": "Finger", "equals": i}, "clip": "Hurt_%d" % i,
                            "duration": 0.03})
    return {"clips": clips, "transitions": transitions, "default": "Idle", "parameters": {"Finger": 0}}


def build(style):
    t = Template()
    skin = M.path(style.skin)
    nail = M.path(style.nail)
    cut = M.path("flesh_cut")
    w, l, th = style.width, style.length, style.thickness

    finger_ids = ["finger%d" % i for i in range(5)]
    t.add("hand", "Hand", components=[
        {"type": "Hand",
         "_fingerNodeNames": BONES,
         "_fingers": [ref(f, "Finger") for f in finger_ids],
         "_handParts": [ref("palm", "HandPart"), ref("wrist", "HandPart")],
         "_fingerColliderHeight": 3.0,
         "_fingerColliderRadius": style.collider_radius,
         "_animator": ref("hand", "Animator"),
         "_hurtParticleEffect": asset("gameplay/effects/HandHurtBlood.json"),
         "_sharpHurtDecalEffect": asset("gameplay/effects/WoundCut.json"),
         "_bluntHurtDecalEffect": asset("gameplay/effects/WoundBruise.json"),
         "_bloodColor": list(style.blood),
         "_gender": style.gender},
        dict({"type": "Animator"}, **animator_controller(style)),
    ])

    # What the player sees; the animator moves only this, never the colliders. One smooth surface up to
    # the fingers' cut joints (with the cut faces hidden inside the joints), the outer finger parts turning
    # about the joints.
    meshes = hand_mesh.build(style, style.shape, [finger_geometry(style, i) for i in range(5)], BONES)
    mesh = lambda key: asset("hands/meshes/" + meshes[key])
    t.add("visual", "Visual", parent="hand")
    t.add("body_mesh", "Skin", parent="visual", components=[mesh_renderer(mesh("body"), [skin, cut])])
    for i, bone in enumerate(BONES):
        knuckle, pivot, tip, spread, length, radius = finger_geometry(style, i)
        t.add("bone%d" % i, bone, parent="visual", pos=pivot, rot=(0, yaw_for(spread), 0))
        t.add("outer%d" % i, bone.replace("2_L", "Tip_L"), parent="bone%d" % i)
        t.add("outer_mesh%d" % i, "Phalanx", parent="outer%d" % i,
              components=[mesh_renderer(mesh("outer%d" % i), [skin, nail])])

    # Soft darkening of the table round the palm (on the hand, so the animator leaves it); the forearm
    # leaves the view, so it gets none: every blended pixel costs a software rasteriser.
    t.add("contact_palm", "Contact", parent="hand", pos=(0.4 * w, 0.01, -1.4 * l), rot=(90, 0, 0),
          scale=(5.4 * w, 5.6 * l, 1), components=[mesh_renderer("quad", [M.path("contact_shadow")])])
    # What a strike meets.
    palm_centre = (0.35 * w, 0.42 * th, -1.7 * l)
    palm_size = (4.1 * w, 0.84 * th, 3.8 * l)
    t.add("palm", "Palm", parent="hand", pos=palm_centre, components=[
        {"type": "HandPart"}, box_collider(size=(palm_size[0] * 0.93, palm_size[1], palm_size[2] * 0.95))])
    t.add("wrist", "Wrist", parent="hand", pos=(0.3 * w, 0.5 * th, -6.2 * l), components=[
        {"type": "HandPart"}, box_collider(size=(2.6 * w, 1.0 * th, 6.0 * l))])
    for i, bone in enumerate(BONES):
        knuckle, pivot, tip, spread, length, radius = finger_geometry(style, i)
        outer_len = length * (1 - PIVOT_SHARE)
        t.add(finger_ids[i], bone + " Finger", parent="hand", pos=pivot, rot=(0, yaw_for(spread), 0), components=[
            {"type": "Finger", "_index": i, "_collider": ref(finger_ids[i], "CapsuleCollider"),
             "_handFinger": ref("outer%d" % i), "_separateFinger": ref("loose%d" % i),
             "_separateFingerRigidbody": ref("loose%d" % i, "Rigidbody"),
             "_handFingerParticleSystem": ref("stump_blood%d" % i, "ParticleSystem"),
             "_separateFingerParticleSystem": ref("loose_blood%d" % i, "ParticleSystem")},
            capsule_collider(radius=style.collider_radius, height=3.0, direction=0)])
        # The loose finger waits, hidden, exactly where the outer phalanx lies.
        t.add("loose%d" % i, bone + " Separate", parent="hand", pos=pivot, rot=(0, yaw_for(spread), 0), active=False,
              components=[rigidbody(mass=0.25, angular_drag=0.5),
                          capsule_collider(radius=radius, height=outer_len + radius, direction=0,
                                           center=(outer_len / 2, 0, 0))])
        t.add("loose_mesh%d" % i, "Phalanx", parent="loose%d" % i,
              components=[mesh_renderer(mesh("loose%d" % i), [skin, nail, cut])])
        t.add("loose_blood%d" % i, "Drip", parent="loose%d" % i, pos=(-radius * 0.2, 0, 0), rot=(0, 0, 90), components=[
            particles(M.path("particle_soft"), lifetime=(0.3, 0.6), speed=(0.5, 1.5), size=(0.08, 0.16),
                      colors=(style.blood, (0.45, 0.0, 0.02, 1.0)), gravity=1.2, burst=14, shape="Cone", angle=30,
                      radius=0.05, play_on_awake=False)])
        t.add("stump_blood%d" % i, "StumpBlood", parent="hand", pos=pivot, rot=(-60, 0, 0), components=[
            particles(M.path("particle_soft"), lifetime=(0.35, 0.7), speed=(2.0, 4.0), size=(0.1, 0.2),
                      colors=(style.blood, (0.5, 0.0, 0.03, 1.0)), gravity=1.5, burst=30, shape="Cone", angle=35,
                      radius=0.1, play_on_awake=False)])
    return t


def effects():
    """Blood and wound templates the hands create where they are struck."""
    out = "assets/gameplay/effects"
    t = Template()
    t.add("blood", "HandHurtBlood", components=[
        particles(M.path("particle_soft"), lifetime=(0.3, 0.6), speed=(2.5, 5.0), size=(0.08, 0.18),
                  colors=((0.75, 0.02, 0.05, 1.0), (0.45, 0.0, 0.02, 1.0)), gravity=2.0, burst=26, shape="Hemisphere",
                  radius=0.1),
        timed_destroy(1.0)])
    t.write(os.path.join(out, "HandHurtBlood.json"))
    t = Template()
    t.add("wound", "WoundCut", components=[{"type": "Decal", "material": asset(M.path("decal_wound_cut")),
                                             "size": [0.75, 0.75]}])
    t.write(os.path.join(out, "WoundCut.json"))
    t = Template()
    t.add("wound", "WoundBruise", components=[{"type": "Decal", "material": asset(M.path("decal_wound_bruise")),
                                                "size": [1.2, 1.2]}])
    t.write(os.path.join(out, "WoundBruise.json"))


def main():
    effects()
    for style in STYLES:
        build(style).write(os.path.join(OUT, style.name + ".json"))


def finger_lines(style_name="Hand_Male"):
    """Knuckle and direction of each finger of a hand, for placing routes and objects around it."""
    style = next(s for s in STYLES if s.name == style_name)
    lines = []
    for i in range(5):
        knuckle, pivot, tip, spread, length, radius = finger_geometry(style, i)
        lines.append((knuckle, direction(spread), length, radius))
    return lines
