#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The built-in shaders a material can name, and the process-wide table of property identifiers.
// Properties the shaders read: "_Color" and "_MainTex" (with its offset and scale) everywhere; lit ones
// also "_SpecColor" (0.2 grey), "_Glossiness" (0.25), "_EmissionColor" (black) and "_Reflectivity" (0:
// how much of the sky or the custom reflection they mirror); lit_tint "_BaseColor" and "_MaskTex"
// (where _Color may show); transparent ones "_Cutoff" (alpha below it is not drawn).
enum class ShaderKind {
    Lit,          // Lambert + Blinn-Phong, ambient, fog
    LitTint,      // lit, with _Color's alpha blending _Color over the texture (blood on a weapon)
    Unlit,        // texture * colour, fog
    Transparent,  // lit, alpha blended, drawn back to front
    UnlitTransparent,
    Particle,          // unlit, alpha blended, vertex colours
    ParticleAdditive,  // unlit, additive
    Skybox,            // gradient sky from _SkyColor, _HorizonColor, _GroundColor
};

class Shader {
public:
    // Stable for the whole run; the empty name is 0, every other name gets its own positive id.
    static int PropertyToID(std::string_view name);
    static std::string PropertyName(int id);

    static std::optional<ShaderKind> KindFromName(std::string_view name);
    static std::string_view KindName(ShaderKind kind);
    static int DefaultRenderQueue(ShaderKind kind);
    static bool IsTransparent(ShaderKind kind);
};

}  // namespace Engine
