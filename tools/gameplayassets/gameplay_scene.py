"""The gameplay part of the scene: camera, sun, the gameplay container and the weapon rig."""
import os

from scene import Template, write_json

# Low enough that the whole weapon, held over any route, stays inside the play area.
CARRIER_HEIGHT = 2.5
HAMMER_PIVOT_HEIGHT = 3.2
HAMMER_RAISED = (-50.0, 0.0, 0.0)
WITH_SUN = True


def build():
    t = Template()
    t.add("gameplay_root", "GameplayScene")
    # Framed so that every level's route, the weapon over it, the fingers and the pieces on the table
    # fit between the heads-up display and the banner (tools/levelcheck checks it).
    t.add("camera", "Main Camera", parent="gameplay_root", pos=(0.76, 31.3, -4.85), rot=(69.4, 0, 0), components=[
        {"type": "Camera", "fieldOfView": 44.0, "nearClipPlane": 0.5, "farClipPlane": 120.0, "clearFlags": "Skybox",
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
