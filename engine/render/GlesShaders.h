/*
 * Holds GLSL text for the forward pass (meshes, particles, sky), for the edge filter that smooths
 * the finished scene, and for the UI drawn on top. The Frame block with its sky, ambient and fog
 * helpers is a shared prefix: the mesh and particle stages and the sky vertex stage call into it,
 * so it must come before them in the assembled source. The edge filter and UI stages use nothing
 * from it. No string carries a #version line or a default float precision, so the text put in
 * front has to supply both, the version first. Both stages of a program must get the same defines,
 * since TINT and SHADOW change the varyings that link them.
 */
#pragma once

// GLSL ES 3.00 sources of the built-in shaders; variants are made by prepending #defines.
namespace Engine::GlesShaders {

// Every member is a vec4, a mat4 or an array of vec4, so std140 adds no padding: uSH starts at
// byte 208, uShadowMatrix at 416, and the block is 512 bytes. The buffer filled on the CPU side
// must keep this order. Modes travel as floats, and adding 0.5 before int() rounds them safely. An
// ambient mode other than 1, 3 or 4 takes the sky colours, without the exposure that SkyGradient
// applies. Linear fog from 10 to 50 gives (50 - 20) / 40 = 0.75 at distance 20; the 1e-4 floor
// prevents a division by zero when start equals end.
inline constexpr const char* kFrameBlock = R"(
layout(std140) uniform Frame {
    mat4 uViewProj;
    vec4 uCameraPos;
    vec4 uSunDir;         // xyz towards the light, w 1 when there is a sun
    vec4 uSunColor;       // rgb * intensity
    vec4 uAmbientSky;
    vec4 uAmbientEquator;
    vec4 uAmbientGround;
    vec4 uAmbientParams;  // x mode (0 sky, 1 trilight, 3 flat, 4 probe), y intensity, z reflection intensity
    vec4 uFogColor;
    vec4 uFogParams;      // x mode (0 off, 1 linear, 2 exp, 3 exp2), y density, z start, w end
    vec4 uSH[9];
    vec4 uSkyTop;
    vec4 uSkyHorizon;
    vec4 uSkyGround;      // w exposure
    vec4 uReflection;     // rgb flat reflection, w 1 when reflections come from the sky
    mat4 uShadowMatrix;   // world -> sun shadow map (xy texture, z depth)
    vec4 uShadowParams;   // x 1 when the map is drawn, z depth bias
    vec4 uShadowColor;    // the lightest a shadow gets (the render settings' subtractive shadow colour)
};

vec3 SkyGradient(vec3 d) {
    float y = clamp(d.y, -1.0, 1.0);
    vec3 c = y >= 0.0 ? mix(uSkyHorizon.rgb, uSkyTop.rgb, sqrt(y))
                      : mix(uSkyHorizon.rgb, uSkyGround.rgb, sqrt(sqrt(-y)));
    return c * uSkyGround.w;
}

vec3 Trilight(vec3 n, vec3 sky, vec3 equator, vec3 ground) {
    return n.y >= 0.0 ? mix(equator, sky, n.y) : mix(equator, ground, -n.y);
}

vec3 Ambient(vec3 n) {
    int mode = int(uAmbientParams.x + 0.5);
    if (mode == 3) return uAmbientSky.rgb;  // flat: the flat colour travels in the sky slot
    if (mode == 1) return Trilight(n, uAmbientSky.rgb, uAmbientEquator.rgb, uAmbientGround.rgb);
    if (mode == 4) {
        vec3 c = uSH[0].rgb * 0.282095
               + uSH[1].rgb * 0.488603 * n.y + uSH[2].rgb * 0.488603 * n.z + uSH[3].rgb * 0.488603 * n.x
               + uSH[4].rgb * 1.092548 * n.x * n.y + uSH[5].rgb * 1.092548 * n.y * n.z
               + uSH[6].rgb * 0.315392 * (3.0 * n.z * n.z - 1.0)
               + uSH[7].rgb * 1.092548 * n.x * n.z + uSH[8].rgb * 0.546274 * (n.x * n.x - n.y * n.y);
        return max(c, vec3(0.0));
    }
    return Trilight(n, uSkyTop.rgb, uSkyHorizon.rgb, uSkyGround.rgb) * uAmbientParams.y;
}

// 1 where there is no fog, 0 where the fog colour covers everything.
float FogFactor(float dist) {
    int mode = int(uFogParams.x + 0.5);
    if (mode == 0) return 1.0;
    float f;
    if (mode == 1) f = (uFogParams.w - dist) / max(uFogParams.w - uFogParams.z, 1e-4);
    else if (mode == 2) f = exp(-uFogParams.y * dist);
    else { float k = uFogParams.y * dist; f = exp(-k * k); }
    return clamp(f, 0.0, 1.0);
}
)";

// The flip of v comes after scale and offset: v 0.25 with scale 2 and offset 0.1 becomes 0.6, then
// 0.4. Under TINT, uColor is kept out of vColor because the fragment stage lays it over the masked
// area instead. vNormal goes out unnormalised and the fragment stage normalises it after
// interpolation, while Ambient needs a unit vector here. vShadow drops w without dividing, so
// uShadowMatrix must be affine, as for a directional light. Fog uses the straight distance to the
// camera, not view depth.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform vec4 uMainTexST;
uniform vec4 uColor;
out vec3 vWorldPos;
out vec3 vNormal;
#ifdef TINT
out vec4 vUV;  // xy with the texture's offset and scale, zw as the mesh has them (the mask)
#else
out vec2 vUV;
#endif
out vec4 vColor;
out vec4 vAmbientFog;
#ifdef SHADOW
out vec3 vShadow;
#endif
// Ambient light and the fog factor change slowly over a surface: per vertex, as mobile shaders do.
// Every varying costs per pixel on a software rasteriser, so they are few.
void main() {
    vec4 wp = uModel * vec4(aPos, 1.0);
    vWorldPos = wp.xyz;
    vNormal = uNormalMat * aNormal;
    // Our textures keep their top row first while uv (0, 0) is the bottom-left corner: flip v here.
    vec2 uv = aUV * uMainTexST.xy + uMainTexST.zw;
    uv.y = 1.0 - uv.y;
#ifdef TINT
    vUV = vec4(uv, aUV.x, 1.0 - aUV.y);
    vColor = aColor;
#else
    vUV = uv;
    vColor = aColor * uColor;
#endif
    vAmbientFog = vec4(Ambient(normalize(vNormal)), FogFactor(length(uCameraPos.xyz - wp.xyz)));
#ifdef SHADOW
    vShadow = (uShadowMatrix * wp).xyz;
#endif
    gl_Position = uViewProj * wp;
}
)";

// Order matters: cutout discards before any lighting is paid for, emission is added after light
// and reflection, and fog covers the sum. With ambient 0.3, sun 0.8 and shadow colour 0.5, a lit
// point gets 1.1 and a fully shadowed one 0.5; the min stops a bright shadow colour from exceeding
// the lit value. uSunDir.xyz is used as it comes, so it must be unit length. SKIN's wrapped ndl
// stays above zero until nl reaches -0.4, and the highlight and shadow lookup follow that value.
// Back faces flip their normal so both sides light properly. 1.442695 is 1 / ln 2, turning exp2
// into exp.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
#ifdef TINT
in vec4 vUV;
#else
in vec2 vUV;
#endif
in vec4 vColor;
in vec4 vAmbientFog;
#ifdef SHADOW
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
// One comparison lookup, filtered 2 x 2 by the sampler: soft enough edges for a single fetch, which is
// what a software rasteriser can afford on every pixel.
float SunShadow() {
    return mix(1.0, texture(uShadowMap, vec3(vShadow.xy, vShadow.z - uShadowParams.z)), uShadowParams.x);
}
#endif
uniform sampler2D uMainTex;
uniform sampler2D uMaskTex;
uniform vec4 uColor;
uniform vec4 uBaseColor;
uniform vec4 uSpecColor;
uniform vec4 uEmission;
uniform vec4 uMatParams;  // x specular exponent, y alpha cutoff, z reflectivity, w specular normalisation
#ifdef SKIN
uniform vec4 uSkin;  // rgb the warm colour light takes passing under the skin, a its strength
#endif
out vec4 fragColor;

void main() {
#ifdef TINT
    vec4 tex = texture(uMainTex, vUV.xy);
    float mask = texture(uMaskTex, vUV.zw).r;
    vec3 albedo = mix(tex.rgb * uBaseColor.rgb * vColor.rgb, uColor.rgb, uColor.a * mask);
    float alpha = 1.0;
#else
    vec4 tex = texture(uMainTex, vUV);
    vec3 albedo = tex.rgb * vColor.rgb;
    float alpha = tex.a * vColor.a;
#endif
#ifdef CUTOUT
    // Only where a material asks for it: a shader that may discard loses the early depth test, and
    // the blended patches, marks and glass would then be shaded under whatever hides them too.
    if (alpha < uMatParams.y) discard;
#endif
    vec3 color;
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos.xyz - vWorldPos);
    vec3 lightSum = vAmbientFog.rgb;
    vec3 spec = vec3(0.0);
    if (uSunDir.w > 0.5) {
        vec3 l = uSunDir.xyz;
#ifdef SKIN
        // Skin: light wraps past the terminator and comes back warm there and at grazing angles.
        float nl = dot(n, l);
        float ndl = max((nl + 0.4) / 1.4, 0.0);
        float band = clamp(1.0 - abs(nl - 0.05) * 2.2, 0.0, 1.0);
        float rim = 1.0 - max(dot(n, v), 0.0);
        vec3 direct = uSunColor.rgb * (ndl + uSkin.rgb * (uSkin.a * (band * 0.5 + rim * rim * 0.6 * ndl)));
#else
        float ndl = max(dot(n, l), 0.0);
        vec3 direct = uSunColor.rgb * ndl;
#endif
#ifdef SHADOW
        // As subtractive lighting does: the sun's share taken away in shadow, never below the shadow colour.
        float lit = ndl > 0.0 ? SunShadow() : 1.0;
        vec3 full = lightSum + direct;
        lightSum = mix(min(full, max(lightSum, uShadowColor.rgb)), full, lit);
#else
        lightSum += direct;
#endif
        vec3 h = normalize(l + v);
        float nh = max(dot(n, h), 0.0);
        // pow(nh, e) as exp(e * (nh - 1)): the same highlight for one exponential instead of two
        // transcendentals, which a software rasteriser feels on every pixel.
        float highlight = exp2(uMatParams.x * 1.442695 * (nh - 1.0));
        spec = ndl > 0.0 ? uSpecColor.rgb * uSunColor.rgb * (highlight * uMatParams.w) : vec3(0.0);
#ifdef SHADOW
        spec *= lit;
#endif
    }
    color = albedo * lightSum + spec;
#ifdef REFLECT
    {  // reflectivity times the global reflection intensity; a variant of its own, as even an untaken
       // branch costs on a software rasteriser
        vec3 r = reflect(-v, n);
        vec3 env = uReflection.w > 0.5 ? SkyGradient(r) : uReflection.rgb;
        float f = 1.0 - max(dot(n, v), 0.0);
        float fresnel = 0.04 + 0.96 * f * f * f * f * f;
        color = mix(color, env, clamp(uMatParams.z * fresnel, 0.0, 1.0));
    }
#endif
#else
    color = albedo;
#endif
    color += uEmission.rgb;
    color = mix(uFogColor.rgb, color, vAmbientFog.a);
#ifdef OPAQUE
    alpha = 1.0;
#endif
    fragColor = vec4(color, alpha);
}
)";

// Positions arrive in world space already, so there is no model matrix. The attribute slots differ
// from the mesh layout: uv sits at 1 and colour at 2, with no normal, so the two vertex formats
// can't be swapped. vWorldPos is passed on because fog is worked out per pixel here.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec4 uMainTexST;
out vec3 vWorldPos;
out vec2 vUV;
out vec4 vColor;
void main() {
    vWorldPos = aPos;
    vUV = aUV * uMainTexST.xy + uMainTexST.zw;
    vUV.y = 1.0 - vUV.y;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The additive variant multiplies alpha into the colour itself and writes alpha 1, so a blend
// factor of one or of source alpha adds the same light: colour 0.8, alpha 0.5 and fog 0.5 add 0.2.
// Mixing towards the fog colour there would make distant particles add fog light over the
// background. The other variant does mix towards it and keeps its alpha, so coverage stays the
// same in fog.
inline constexpr const char* kParticleFragment = R"(
in vec3 vWorldPos;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    vec4 c = texture(uMainTex, vUV) * vColor * uColor;
    float fog = FogFactor(length(uCameraPos.xyz - vWorldPos));
#ifdef ADDITIVE
    fragColor = vec4(c.rgb * c.a * fog, 1.0);  // additive light fades to nothing in fog
#else
    fragColor = vec4(mix(uFogColor.rgb, c.rgb, fog), c.a);
#endif
}
)";

// Uses no vertex attributes: everything comes from gl_VertexID, so the draw must ask for 8 * 24 *
// 6 = 1152 vertices, and a change to the grid constants changes that count. Vertex 54, for
// example, starts quad 9, at column 1 and row 1. The view ray is the far point minus the near
// point, each divided by its w. Depth lands exactly on 1.0, so against a buffer cleared to 1.0 the
// depth test has to accept equal values.
inline constexpr const char* kSkyVertex = R"(
// A screen-covering grid whose vertices carry the gradient: the pixels only interpolate it, which a
// software rasteriser does far faster than evaluating the sky per pixel.
uniform mat4 uInvViewProj;
const int kColumns = 8;
const int kRows = 24;
out vec3 vSky;
void main() {
    int quad = gl_VertexID / 6, corner = gl_VertexID % 6;
    int cx = quad % kColumns, cy = quad / kColumns;
    // Two triangles per cell, wound clockwise on screen like every front face.
    const ivec2 offsets[6] = ivec2[6](ivec2(0, 0), ivec2(0, 1), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(1, 0));
    ivec2 o = offsets[corner];
    vec2 p = vec2(float(cx + o.x) / float(kColumns), float(cy + o.y) / float(kRows)) * 2.0 - 1.0;
    vec4 farPoint = uInvViewProj * vec4(p, 1.0, 1.0);
    vec4 nearPoint = uInvViewProj * vec4(p, -1.0, 1.0);
    vSky = SkyGradient(normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w));
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn only where nothing stands
}
)";

// vSky already includes the exposure, and no fog is mixed in here.
inline constexpr const char* kSkyFragment = R"(
in vec3 vSky;
out vec4 fragColor;
void main() { fragColor = vec4(vSky, 1.0); }
)";

// The edge filter after the scene: one triangle over the screen. Where the luma changes sharply it
// blends along the edge (a small form of FXAA), so the scene's edges are smooth without the cost of
// multisampling on a software rasteriser.
inline constexpr const char* kEdgeFilterVertex = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vUV = vec2(p.x * 0.5 + 0.5, 0.5 - p.y * 0.5);  // it writes the kept picture top row first
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

inline constexpr const char* kEdgeFilterFragment = R"(
in vec2 vUV;
uniform sampler2D uMainTex;
uniform vec2 uScreenSize;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 px = 1.0 / uScreenSize;
    // The neighbours unfiltered: a plain fetch costs a software rasteriser far less than a filtered one.
    ivec2 top = ivec2(uScreenSize) - 1;
    ivec2 at = ivec2(int(gl_FragCoord.x), top.y - int(gl_FragCoord.y));
    vec3 m = texelFetch(uMainTex, at, 0).rgb;
    float lm = Luma(m);
    float nw = Luma(texelFetch(uMainTex, clamp(at + ivec2(-1, 1), ivec2(0), top), 0).rgb);
    float ne = Luma(texelFetch(uMainTex, clamp(at + ivec2(1, 1), ivec2(0), top), 0).rgb);
    float sw = Luma(texelFetch(uMainTex, clamp(at + ivec2(-1, -1), ivec2(0), top), 0).rgb);
    float se = Luma(texelFetch(uMainTex, clamp(at + ivec2(1, -1), ivec2(0), top), 0).rgb);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.0625, hi * 0.125)) {  // no edge: most of the screen stops here
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * px;
    vec3 a = 0.5 * (texture(uMainTex, vUV - dir * (1.0 / 6.0)).rgb + texture(uMainTex, vUV + dir * (1.0 / 6.0)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uMainTex, vUV - dir * 0.5).rgb + texture(uMainTex, vUV + dir * 0.5).rgb);
    float lb = Luma(b);
    fragColor = vec4((lb < lo || lb > hi) ? a : b, 1.0);
}
)";

// aPos is in pixels with the origin at the bottom left and y up: x 480 on a screen 1920 wide
// becomes 0.25 * 2 - 1 = -0.5. uScreenSize must therefore be in the same units as the vertices,
// and not zero.
inline constexpr const char* kUIVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = vec2(aUV.x, 1.0 - aUV.y);  // our textures keep their top row first
    vColor = aColor;
    gl_Position = vec4(aPos / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// UNTEXTURED gives the same result as sampling a plain white texture, so a batch can use it
// without having one bound. Nothing is discarded, so fully transparent pixels still reach the
// blend stage.
inline constexpr const char* kUIFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
#ifdef UNTEXTURED
    fragColor = vColor;  // plain panels skip the texture fetch: the full-screen UI is mostly these
#else
    // Kept to a bare texture * colour: the software rasteriser has a fast path for exactly that.
    fragColor = texture(uMainTex, vUV) * vColor;
#endif
}
)";

}  // namespace Engine::GlesShaders
