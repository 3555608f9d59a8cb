"""Regenerates every gameplay asset: textures, meshes, materials, effects, hands, environments, levels
and the gameplay part of the scene. Run from the repository root:

    python3 tools/gameplayassets/generate.py [--no-textures]
"""
import sys

import environments
import gameplay_scene
import hands
import levels
import make_meshes
import make_textures
import materials
import prop_meshes


def main():
    if "--no-textures" not in sys.argv:
        make_textures.main()
    make_meshes.main()
    prop_meshes.main()
    materials.main()
    hands.main()
    environments.main()
    levels.main()
    gameplay_scene.main()


if __name__ == "__main__":
    main()
