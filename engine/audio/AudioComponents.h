#pragma once

namespace Engine {

class ComponentRegistry;

// Makes AudioSource and AudioListener loadable from scene and template files, and registers the
// AudioClip loader. AudioSource fields: "clip" {"asset": "sounds/x.wav"}, "volume" (0..1), "loop",
// "playOnAwake", "mute". Safe to call more than once.
class AudioComponents final {
public:
    static void Register(ComponentRegistry& registry);
    static void Register();  // into ComponentRegistry::Default()
};

}  // namespace Engine
