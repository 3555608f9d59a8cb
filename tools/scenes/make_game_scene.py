#!/usr/bin/env python3
"""Writes assets/scenes/Game.json: the scene's own objects (installers, application reactors, the
gameplay part) followed by every object of the screens file, whose roots (canvas, event system,
screen bindings) must sit at the top of the scene."""
import json
import pathlib

root = pathlib.Path(__file__).resolve().parents[2]
base = json.loads((pathlib.Path(__file__).parent / "game_scene_base.json").read_text())
screens = json.loads((root / "assets/ui/Screens.json").read_text())
ids = {o["id"] for o in base["objects"]}
for o in screens["objects"]:
    if o.get("id") in ids:
        raise SystemExit(f"object id {o['id']} is in both the scene and the screens")
scene = {"objects": base["objects"] + screens["objects"]}
out = root / "assets/scenes/Game.json"
out.write_text(json.dumps(scene, indent=1) + "\n")
print(f"wrote {out.relative_to(root)}: {len(scene['objects'])} objects")
