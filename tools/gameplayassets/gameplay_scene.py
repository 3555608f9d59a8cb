"""The gameplay part of the scene: camera, sun, the gameplay container and the weapon rig."""
import os

from scene import Template, write_json

CARRIER_HEIGHT = 4.0
HAMMER_PIVOT_HEIGHT = 3.2
HAMMER_RAISED = (-50.0, 0.0, 0.0)
WITH_SUN = True


def build():
    t = Template()
    t.add("gameplay_root", "GameplayScene")
    t.add("camera", "Main Camera", parent="gameplay_root", pos=(0.7, 16.5, -7.5), rot=(64, 0, 0), components=[
        {"type": "Camera", "fieldOfView": 48.0, "nearClipPlane": 0.5, "farClipPlane": 120.0, "clearFlags": "Skybox",
         "backgroundColor": [0.9, 0.86, 0.8, 1]}])
    t.objects[-1]["tag"] = "MainCamera"
    if WITH_SUN:
        t.add("sun", "Sun", parent="gameplay_root", pos=(0, 20, 0), rot=(66, -30, 0), components=[
            {"type": "Light", "color": [1.0, 0.96, 0.9, 1], "intensity": 0.78}])
    t.add("gameplay", "Gameplay", parent="gameplay_root")
    t.add("carrier", "WeaponCarrier", parent="gameplay_root", pos=(0, CARRIER_HEIGHT, -1.0))
    t.add("weapon", "Weapon", parent="carrier")
    t.add("knife_holder", "KnifeHolder", parent="weapon")
    t.add("hammer_holder", "HammerHolder", parent="weapon", active=False)
    t.add("hammer_pivot", "HammerPivot", parent="hammer_holder", pos=(0, HAMMER_PIVOT_HEIGHT, 0), rot=HAMMER_RAISED)
    # The hammer model hangs from the pivot's origin, its face on the weapon's origin with the pivot down.
    t.add("hammer", "Hammer", parent="hammer_pivot", prefab="skins/weapons/Hammer.json")
    t.add("aim_holder", "AimMarkerHolder", parent="carrier")
    return t


def settings():
    write_json("assets/gameplay/GameplayReactorSettings.json", {
        "type": "GameplayReactorSettings",
        "AttackDuration": 0.12,
        "AttackEase": "InQuad",
        "ReturnDuration": 0.32,
        "WeaponRotationStartAngle": -28.0,
        "WeaponRotationEndAngle": 28.0,
        "WeaponFinalAttackDepthIncrement": 0.5,
        "WeaponWobbleHeight": 0.3,
        "WeaponWobbleDuration": 0.55,
    })


def main():
    build().write(os.path.join("assets", "gameplay", "GameplayScene.json"))
    settings()
