"""The level sequence: routes around each level's hand, the objects on the table and the rules."""
import os

import hands
import levelobjects
from scene import asset, write_json

OUT = "assets/levels"


class Layout:
    """Named table points around one hand style: the gaps between fingers, over fingers, beyond tips."""

    def __init__(self, style):
        self.lines = hands.finger_lines(style)

    def along(self, i, s):
        k, d, length, r = self.lines[i]
        return (k[0] + d[0] * s, k[2] + d[2] * s)

    def gap(self, i, s=2.0):
        a = self.along(i, s)
        b = self.along(i + 1, s)
        return ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)

    def over(self, i, s=1.6):
        return self.along(i, s)

    def beyond(self, i, extra=1.2):
        k, d, length, r = self.lines[i]
        return self.along(i, length + extra)

    # The route's ends lie close beside the hand, so the camera can frame the hand large.
    def right(self):
        return (4.2, -1.5)

    def left(self):
        x, z = self.along(4, 0.6)
        return (x - 1.4, z + 0.2)


def across(L):
    return [L.right(), L.gap(0), L.gap(1), L.gap(2), L.gap(3), L.left()]


def level(name, environment, path, hand=None, table="Hit", hand_result="Miss", interactables=None, nails=None,
          loop=False, speed=2.5, increment=0.05, hits=3, misses=3, skin=0.34, alternative=False, goal=""):
    data = {
        "type": "Level",
        "Environment": asset("environments/%s.json" % environment),
        "TableInteractionResult": table,
        "Hand": asset("hands/%s.json" % hand) if hand else None,
        "HandInteractionResult": hand_result,
        "Interactables": asset(interactables) if interactables else None,
        "Nails": asset(nails) if nails else None,
        "Path": asset(path),
        "LoopPath": loop,
        "WanderSpeed": speed,
        "WanderDurationPercentageIncrement": increment,
        "HitCountGoal": hits,
        "MissCountGoal": misses,
        "SkinProgress": skin,
        "AlternativeGameplay": alternative,
        "GoalDescription": goal,
    }
    write_json(os.path.join(OUT, name + ".json"), data)
    return "levels/%s.json" % name


def main():
    levelobjects.splats()
    male = Layout("Hand_Male")
    female = Layout("Hand_Female")
    dark = Layout("Hand_MaleDark")
    tan = Layout("Hand_FemaleTan")
    levels = []

    def add(n, **kw):
        levels.append(level("Level_%02d" % n, **kw))

    # 1-3: learn the gaps on a back-and-forth route.
    p = levelobjects.route("Path_Across_Male", across(male), targets=(1, 2, 3, 4))
    add(1, environment="Kitchen", hand="Hand_Male", path=p, speed=2.2, increment=0.04, hits=3, misses=3, skin=0.34,
        goal="Stab between the fingers 3 times")
    p = levelobjects.route("Path_Across_Female", across(female), targets=(1, 2, 3, 4))
    add(2, environment="Study", hand="Hand_Female", path=p, speed=2.5, increment=0.05, hits=4, misses=3, skin=0.34,
        goal="Stab between the fingers 4 times")
    pts = [male.right(), male.gap(0), male.gap(1), male.gap(2), male.gap(3), male.left(),
           male.beyond(3, 1.0), male.beyond(2, 1.1), male.beyond(1, 1.0)]
    p = levelobjects.route("Path_Loop_Male", pts, targets=(1, 2, 3, 4, 6, 7, 8))
    add(3, environment="Kitchen", hand="Hand_Male", path=p, loop=True, speed=2.8, increment=0.05, hits=5, misses=3,
        skin=0.34, goal="Stab the table 5 times")

    # 4: the route grows with every counted stab.
    p = levelobjects.route("Path_Grow_Male", across(male))
    add(4, environment="Diner", hand="Hand_Male", path=p, alternative=True, speed=3.0, increment=0.03, hits=4,
        misses=3, skin=0.34, goal="Follow the knife: stab each new gap")

    # 5: fruit.
    g = levelobjects.Group("Fruit")
    fruit = [("Apple", (3.4, 2.4)), ("Orange", (1.3, 5.0)), ("Tomato", (-0.9, 5.2)), ("Lemon", (-3.0, 3.6))]
    for kind, (x, z) in fruit:
        g.food(kind, (x, 0, z))
    fruit5 = g.write("Fruit_Four")
    pts = [male.right(), (3.4, 2.4), male.over(1, 2.4), (1.3, 5.0), male.over(2, 3.0), (-0.9, 5.2),
           male.over(3, 2.6), (-3.0, 3.6), male.left()]
    p = levelobjects.route("Path_Fruit_Four", pts, targets=(1, 3, 5, 7))
    add(5, environment="Diner", hand="Hand_Male", table="None", interactables=fruit5, path=p, speed=2.6,
        increment=0.05, hits=4, misses=3, skin=0.34, goal="Slice 4 fruits, spare the fingers")

    # 6: the hammer.
    g = levelobjects.Group("Nails")
    nail_spots = [(2.95, 0.55), (1.4, 5.0), (-2.6, 3.9)]
    for x, z in nail_spots:
        g.nail((x, 0, z), hits=2)
    nails6 = g.write("Nails_Three")
    pts = [male.right(), nail_spots[0], male.over(1, 2.6), nail_spots[1], male.over(3, 3.0), nail_spots[2],
           male.left()]
    p = levelobjects.route("Path_Nails_Three", pts, targets=(1, 3, 5))
    add(6, environment="Workshop", hand="Hand_MaleDark", table="None", nails=nails6, path=p, speed=2.4,
        increment=0.04, hits=3, misses=3, skin=0.34, goal="Hammer in 3 nails")

    # 7: a longer back-and-forth with linked waypoints.
    pts = [female.right(), female.gap(0), female.over(1), female.gap(1), female.over(2), female.gap(2),
           female.over(3), female.gap(3), female.left()]
    p = levelobjects.route("Path_Weave_Female", pts, targets=(1, 3, 5, 7), links={3: [2], 5: [4], 7: [6]})
    add(7, environment="Study", hand="Hand_Female", path=p, speed=3.0, increment=0.06, hits=6, misses=3, skin=0.3,
        goal="Stab between the fingers 6 times")

    # 8: light bulbs to spare.
    g = levelobjects.Group("Bulbs")
    bulbs = [(3.6, 2.8), (0.4, 5.4), (-3.2, 3.2)]
    for x, z in bulbs:
        g.bulb((x, 0, z))
    bulbs8 = g.write("Bulbs_Three")
    pts = [male.right(), male.gap(0), bulbs[0], male.gap(1), bulbs[1], male.gap(2), bulbs[2], male.gap(3), male.left()]
    p = levelobjects.route("Path_Bulbs_Male", pts, targets=(1, 3, 5, 7))
    add(8, environment="Kitchen", hand="Hand_MaleDark", interactables=bulbs8, path=p, speed=2.8, increment=0.05,
        hits=5, misses=3, skin=0.3, goal="Stab the table 5 times, spare the bulbs")

    # 9: a faster loop.
    pts = [dark.right(), dark.gap(0), dark.gap(1), dark.gap(2), dark.gap(3), dark.left(), dark.beyond(4, 1.0),
           dark.beyond(3, 1.0), dark.beyond(2, 1.0), dark.beyond(1, 1.0), dark.beyond(0, 0.8)]
    p = levelobjects.route("Path_Loop_Dark", pts, targets=(1, 2, 3, 4, 7, 8))
    add(9, environment="Diner", hand="Hand_MaleDark", path=p, loop=True, speed=3.4, increment=0.06, hits=6, misses=2,
        skin=0.3, goal="Stab the table 6 times")

    # 10: growing route on the slimmer hand.
    pts = [female.right(), female.gap(0), female.gap(1), female.gap(2), female.gap(3), female.left()]
    p = levelobjects.route("Path_Grow_Female", pts)
    add(10, environment="Study", hand="Hand_Female", path=p, alternative=True, speed=3.3, increment=0.04, hits=5,
        misses=3, skin=0.3, goal="Follow the knife: stab each new gap")

    # 11: four nails, three strikes each.
    g = levelobjects.Group("Nails")
    nail_spots = [(2.95, 0.55), (3.8, 3.2), (0.5, 5.4), (-2.7, 3.9)]
    for x, z in nail_spots:
        g.nail((x, 0, z), hits=3)
    nails11 = g.write("Nails_Four")
    pts = [male.right(), nail_spots[0], nail_spots[1], male.over(1, 2.8), nail_spots[2], male.over(3, 2.8),
           nail_spots[3], male.left()]
    p = levelobjects.route("Path_Nails_Four", pts, targets=(1, 2, 4, 6))
    add(11, environment="Workshop", hand="Hand_Male", table="None", nails=nails11, path=p, speed=2.7,
        increment=0.05, hits=4, misses=3, skin=0.3, goal="Hammer in 4 nails")

    # 12: fruit among light bulbs.
    g = levelobjects.Group("FruitAndBulbs")
    mix = [("food", "Watermelon", (3.5, 2.6)), ("bulb", None, (1.5, 5.3)), ("food", "GreenApple", (-0.5, 5.4)),
           ("bulb", None, (-2.4, 4.4)), ("food", "Cheese", (-3.6, 1.6)), ("food", "Orange", (4.6, -0.6))]
    for what, kind, (x, z) in mix:
        if what == "food":
            g.food(kind, (x, 0, z), yaw=25)
        else:
            g.bulb((x, 0, z))
    mix12 = g.write("FruitAndBulbs")
    pts = [(4.6, -0.6), (3.5, 2.6), male.over(1, 2.7), (1.5, 5.3), (-0.5, 5.4), (-2.4, 4.4), (-3.6, 1.6), male.left()]
    p = levelobjects.route("Path_FruitAndBulbs", pts, targets=(0, 1, 4, 6))
    add(12, environment="Kitchen", hand="Hand_FemaleTan", table="None", interactables=mix12, path=p, speed=3.0,
        increment=0.05, hits=4, misses=3, skin=0.25, goal="Slice 4 fruits, spare the bulbs")

    # 13: the tan hand, quick across.
    pts = across(tan) + [tan.beyond(4, 0.9), tan.beyond(2, 1.0), tan.beyond(0, 0.8)]
    p = levelobjects.route("Path_Across_Tan", pts, targets=(1, 2, 3, 4, 7))
    add(13, environment="Diner", hand="Hand_FemaleTan", path=p, speed=3.8, increment=0.06, hits=7, misses=3,
        skin=0.25, goal="Stab the table 7 times")

    # 14: a loop whose targets take their neighbours along.
    pts = [male.right(), male.gap(0), male.over(1), male.gap(1), male.over(2), male.gap(2), male.over(3),
           male.gap(3), male.left(), male.beyond(3, 1.0), male.beyond(1, 1.0)]
    p = levelobjects.route("Path_Loop_Linked", pts, targets=(1, 3, 5, 7, 9), links={3: [2], 5: [4], 7: [6]})
    add(14, environment="Study", hand="Hand_Male", path=p, loop=True, speed=3.6, increment=0.07, hits=7, misses=3,
        skin=0.25, goal="Stab the table 7 times")

    # 15: grow, with only two misses to spare.
    pts = [dark.right(), dark.gap(0), dark.gap(1), dark.gap(2), dark.gap(3), dark.left(), dark.beyond(4, 1.0)]
    p = levelobjects.route("Path_Grow_Dark", pts)
    add(15, environment="Diner", hand="Hand_MaleDark", path=p, alternative=True, speed=3.8, increment=0.05, hits=6,
        misses=2, skin=0.25, goal="Follow the knife: stab each new gap")

    # 16: every blow counts.
    g = levelobjects.Group("Nails")
    nail_spots = [(2.95, 0.55), (0.6, 5.3), (-3.0, 3.4)]
    for x, z in nail_spots:
        g.nail((x, 0, z), hits=2, only_goal=False)
    nails16 = g.write("Nails_EveryBlow")
    pts = [male.right(), nail_spots[0], male.over(1, 2.8), nail_spots[1], male.over(3, 2.6), nail_spots[2],
           male.left()]
    p = levelobjects.route("Path_Nails_EveryBlow", pts, targets=(1, 3, 5))
    add(16, environment="Workshop", hand="Hand_FemaleTan", table="None", nails=nails16, path=p, speed=3.2,
        increment=0.05, hits=6, misses=3, skin=0.25, goal="Hammer the nails 6 times")

    # 17: six fruits.
    g = levelobjects.Group("Fruit")
    fruit = [("Orange", (4.5, -0.8)), ("Apple", (3.6, 2.5)), ("Lemon", (1.6, 5.1)), ("Tomato", (-0.5, 5.5)),
             ("GreenApple", (-2.7, 4.2)), ("Watermelon", (-3.5, 1.3))]
    for kind, (x, z) in fruit:
        g.food(kind, (x, 0, z), yaw=-15)
    fruit17 = g.write("Fruit_Six")
    pts = [(4.5, -0.8), (3.6, 2.5), male.over(1, 2.5), (1.6, 5.1), (-0.5, 5.5), male.over(3, 2.6), (-2.7, 4.2),
           (-3.5, 1.3)]
    p = levelobjects.route("Path_Fruit_Six", pts, targets=(0, 1, 3, 4, 6, 7))
    add(17, environment="Kitchen", hand="Hand_Male", table="None", interactables=fruit17, path=p, speed=3.6,
        increment=0.06, hits=6, misses=3, skin=0.2, goal="Slice 6 fruits, spare the fingers")

    # 18: a fast loop with little room for error.
    pts = [female.right(), female.gap(0), female.gap(1), female.gap(2), female.gap(3), female.left(),
           female.beyond(3, 1.0), female.beyond(2, 1.1), female.beyond(1, 1.0), female.beyond(0, 0.8)]
    p = levelobjects.route("Path_Loop_Female", pts, targets=(1, 2, 3, 4, 6, 7, 8))
    add(18, environment="Study", hand="Hand_Female", path=p, loop=True, speed=4.2, increment=0.07, hits=8, misses=2,
        skin=0.2, goal="Stab the table 8 times")

    # 19: grow on a long route.
    pts = [tan.right(), tan.gap(0), tan.gap(1), tan.gap(2), tan.gap(3), tan.left(), tan.beyond(3, 1.0),
           tan.beyond(1, 1.0)]
    p = levelobjects.route("Path_Grow_Tan", pts)
    add(19, environment="Diner", hand="Hand_FemaleTan", path=p, alternative=True, speed=4.2, increment=0.05, hits=7,
        misses=2, skin=0.2, goal="Follow the knife: stab each new gap")

    # 20: nails between light bulbs.
    g = levelobjects.Group("NailsAndBulbs")
    nail_spots = [(2.95, 0.55), (0.5, 5.4), (-2.9, 3.6), (4.6, -1.6)]
    for x, z in nail_spots:
        g.nail((x, 0, z), hits=2)
    nails20 = g.write("Nails_FourWide")
    g = levelobjects.Group("Bulbs")
    for x, z in ((3.8, 3.3), (-1.4, 5.6)):
        g.bulb((x, 0, z))
    bulbs20 = g.write("Bulbs_Two")
    pts = [nail_spots[3], nail_spots[0], (3.8, 3.3), male.over(1, 2.8), nail_spots[1], (-1.4, 5.6), nail_spots[2],
           male.left()]
    p = levelobjects.route("Path_NailsAndBulbs", pts, targets=(0, 1, 4, 6))
    add(20, environment="Workshop", hand="Hand_Male", table="None", nails=nails20, interactables=bulbs20, path=p,
        speed=3.2, increment=0.06, hits=4, misses=2, skin=0.2, goal="Hammer in 4 nails, spare the bulbs")

    # 21: a long weave at speed.
    pts = [dark.right(), dark.gap(0), dark.over(1), dark.gap(1), dark.over(2), dark.gap(2), dark.over(3),
           dark.gap(3), dark.over(4), dark.left()]
    p = levelobjects.route("Path_Weave_Dark", pts, targets=(1, 3, 5, 7), links={1: [2], 3: [4], 5: [6], 7: [8]})
    add(21, environment="Kitchen", hand="Hand_MaleDark", path=p, speed=4.6, increment=0.08, hits=8, misses=2,
        skin=0.2, goal="Stab between the fingers 8 times")

    # 22: fruit and bulbs at speed.
    g = levelobjects.Group("FruitAndBulbs")
    mix = [("food", "Apple", (4.4, -0.7)), ("bulb", None, (3.6, 2.7)), ("food", "Lemon", (1.4, 5.2)),
           ("food", "Tomato", (-0.6, 5.5)), ("bulb", None, (-2.6, 4.3)), ("food", "Orange", (-3.8, 1.3))]
    for what, kind, (x, z) in mix:
        if what == "food":
            g.food(kind, (x, 0, z))
        else:
            g.bulb((x, 0, z))
    mix22 = g.write("FruitAndBulbs_Fast")
    pts = [(4.4, -0.7), (3.6, 2.7), (1.4, 5.2), (-0.6, 5.5), (-2.6, 4.3), (-3.8, 1.3), female.left()]
    p = levelobjects.route("Path_FruitAndBulbs_Fast", pts, targets=(0, 2, 3, 5))
    add(22, environment="Diner", hand="Hand_Female", table="None", interactables=mix22, path=p, speed=4.4,
        increment=0.07, hits=4, misses=2, skin=0.2, goal="Slice 4 fruits, spare the bulbs")

    # 23: the longest growing route.
    pts = [male.right(), male.gap(0), male.gap(1), male.gap(2), male.gap(3), male.left(), male.beyond(4, 1.0),
           male.beyond(2, 1.1), male.beyond(0, 0.8)]
    p = levelobjects.route("Path_Grow_Long", pts)
    add(23, environment="Study", hand="Hand_Male", path=p, alternative=True, speed=4.6, increment=0.05, hits=8,
        misses=2, skin=0.2, goal="Follow the knife: stab each new gap")

    # 24: the finale.
    pts = [tan.right(), tan.gap(0), tan.over(1), tan.gap(1), tan.gap(2), tan.over(3), tan.gap(3), tan.left(),
           tan.beyond(4, 1.0), tan.beyond(3, 1.0), tan.beyond(2, 1.1), tan.beyond(1, 1.0), tan.beyond(0, 0.8)]
    p = levelobjects.route("Path_Finale", pts, targets=(1, 3, 4, 6, 9, 10, 11), links={3: [2], 6: [5]})
    add(24, environment="Kitchen", hand="Hand_FemaleTan", path=p, loop=True, speed=5.0, increment=0.08, hits=10,
        misses=2, skin=0.2, goal="Stab the table 10 times")

    write_json(os.path.join(OUT, "LevelsSequence.json"),
               {"type": "LevelsSequence", "Levels": [asset(l) for l in levels]})
