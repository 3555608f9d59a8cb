"""Builds scene and template files in the engine's JSON form, and the engine components in them."""
import json
import os


def asset(path):
    return {"asset": path}


def ref(object_id, component=None):
    r = {"ref": object_id}
    if component:
        r["component"] = component
    return r


def vec(v):
    return [round(float(x), 4) for x in v]


def color(c):
    c = list(c) + [1.0] * (4 - len(c))
    return [round(float(x), 4) for x in c]


class Template:
    """A template (or scene fragment) as a flat list of objects linked by parent ids."""

    def __init__(self):
        self.objects = []
        self._ids = set()

    def add(self, oid, name=None, parent=None, pos=None, rot=None, scale=None, active=True, components=None, layer=None,
            prefab=None):
        if oid in self._ids:
            raise ValueError("duplicate id " + oid)
        self._ids.add(oid)
        o = {"id": oid, "name": name or oid}
        if parent:
            o["parent"] = parent
        if not active:
            o["active"] = False
        if layer is not None:
            o["layer"] = layer
        t = {}
        if pos is not None:
            t["position"] = vec(pos)
        if rot is not None:
            t["rotation"] = vec(rot)
        if scale is not None:
            t["scale"] = vec(scale) if isinstance(scale, (list, tuple)) else round(float(scale), 4)
        if t:
            o["transform"] = t
        if prefab:
            o["prefab"] = prefab
        if components:
            o["components"] = components
        self.objects.append(o)
        return oid

    def write(self, path):
        write_json(path, {"objects": self.objects})


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# --- Engine components -------------------------------------------------------------------------------

def mesh_renderer(mesh, materials, enabled=True):
    c = {"type": "MeshRenderer", "mesh": mesh if isinstance(mesh, str) else mesh,
         "materials": [asset(m) for m in materials]}
    if not enabled:
        c["enabled"] = False
    return c


def box_collider(size=(1, 1, 1), center=(0, 0, 0), trigger=False, enabled=True):
    c = {"type": "BoxCollider", "size": vec(size), "center": vec(center)}
    if trigger:
        c["isTrigger"] = True
    if not enabled:
        c["enabled"] = False
    return c


def sphere_collider(radius=0.5, center=(0, 0, 0)):
    return {"type": "SphereCollider", "radius": radius, "center": vec(center)}


def capsule_collider(radius=0.5, height=2.0, direction=1, center=(0, 0, 0)):
    return {"type": "CapsuleCollider", "radius": radius, "height": height, "direction": direction,
            "center": vec(center)}


def rigidbody(mass=1.0, kinematic=False, gravity=True, drag=0.0, angular_drag=0.05):
    c = {"type": "Rigidbody", "mass": mass}
    if kinematic:
        c["isKinematic"] = True
    if not gravity:
        c["useGravity"] = False
    if drag:
        c["drag"] = drag
    if angular_drag != 0.05:
        c["angularDrag"] = angular_drag
    return c


def decal(material, size=(1, 1), projection=0.0):
    c = {"type": "Decal", "material": asset(material), "size": vec(size)}
    if projection:
        c["projectionDistance"] = projection
    return c


def particles(material=None, duration=1.0, loop=False, lifetime=(0.5, 0.8), speed=(2, 4), size=(0.1, 0.2),
              colors=((1, 1, 1, 1),), gravity=1.0, burst=20, rate=0.0, shape="Hemisphere", radius=0.1, angle=25,
              play_on_awake=True, fade=True, shrink=True, rotation=(0, 360), max_particles=200, world=True):
    c = {
        "type": "ParticleSystem",
        "duration": duration,
        "looping": loop,
        "startLifetime": list(lifetime),
        "startSpeed": list(speed),
        "startSize": list(size),
        "startRotation": list(rotation),
        "startColor": [color(colors[0]), color(colors[-1])],
        "gravityModifier": gravity,
        "simulationSpace": "World" if world else "Local",
        "playOnAwake": play_on_awake,
        "maxParticles": max_particles,
        "emissionRate": rate,
        "bursts": [{"time": 0.0, "count": burst}] if burst else [],
        "shape": {"type": shape, "radius": radius, "angle": angle},
    }
    if fade:
        c["colorOverLifetime"] = [[0.0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 1]], [1.0, [1, 1, 1, 0]]]
    if shrink:
        c["sizeOverLifetime"] = [[0.0, 1.0], [1.0, 0.3]]
    if material:
        c["material"] = asset(material)
    return c


def timed_destroy(seconds):
    return {"type": "TimedDestroy", "_lifetime": seconds}
