/*
 * Teaches the resource loader and the component registry to build the rendering types from JSON
 * and asset files. RegisterRenderTypes is the way in: it registers the enum and struct readers and
 * the asset loaders once, then the component readers once for each registry. Component readers
 * lean on the struct readers for nested values and on the loaders for the textures, materials and
 * meshes they refer to. Bad data is reported through FieldReader::Fail, and the code after such a
 * call counts on it not returning.
 */
#include "render/RenderTypes.h"

#include <set>
#include <string>

#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/Resources.h"
#include "render/Animator.h"
#include "render/Camera.h"
#include "render/Decal.h"
#include "render/Image.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/ObjLoader.h"
#include "render/ParticleSystem.h"
#include "render/RenderSettings.h"
#include "render/Sprite.h"
#include "render/Texture.h"

namespace Engine {
namespace {

// The length test must come first: for a shorter string the unsigned subtraction would wrap to a
// huge position.
bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A loader's own message carries the path first ("textures/x.png: ..."); AssetError adds it again.
std::string Problem(const std::string& path, const std::string& message) {
    // Both spellings of the path are tried, the one asked for and the full one: "textures/x.png:
    // bad header" becomes "bad header". A message that starts with neither is returned whole.
    std::string full = Resources::FullPath(path);
    for (const std::string& prefix : {path + ": ", full + ": "})
        if (message.rfind(prefix, 0) == 0) return message.substr(prefix.size());
    return message;
}

std::shared_ptr<Texture> LoadTexture(const std::string& path) {
    try {
        // The lambda holds its own copy of the path, so it can still read the file after this
        // function has returned.
        auto t = Texture::FromPng([path] { return Resources::ReadBytes(path); }, path);
        t->SetName(Resources::AssetName(path));
        return t;
    } catch (const AssetError&) {
        // An AssetError already names its asset, so it passes through unchanged; the handler below
        // wraps the other standard exceptions into one.
        throw;
    } catch (const std::exception& e) {
        throw AssetError(path, "", "", Problem(path, e.what()));
    }
}

// Sends a material's textures through Resources like every other load. It is a plain function so
// that its address can be handed to Material::FromJson.
std::shared_ptr<Texture> TextureForMaterial(const std::string& path) {
    return Resources::Load<Texture>(path);
}

// An absent field leaves out as it was. The number 3 sets both ends to 3, and [1, 2] gives a
// range; a list of another length or with other types is an error.
void ReadMinMax(FieldReader& r, std::string_view name, MinMaxCurve& out) {
    const nlohmann::json* v = r.Raw(name);
    if (!v) return;
    if (v->is_number()) {
        out = MinMaxCurve(v->get<float>());
    } else if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
        out = MinMaxCurve((*v)[0].get<float>(), (*v)[1].get<float>());
    } else {
        r.Fail(name, "expected a number or [min, max], got " + FieldReader::Describe(*v));
    }
}

// For a colour inside a larger value, where there is no field of its own to read; field is the
// name the value is read under.
Color ReadColorValue(FieldReader& r, std::string_view field, const nlohmann::json& value) {
    Color c;
    FieldPath path{nullptr, field};
    r.ReadValue(value, c, path);
    return c;
}

// The type of the first element tells a pair from a single colour: [[1, 0, 0], [0, 0, 1]] is a
// pair, while [1, 0, 0] starts with a number and is one colour.
void ReadMinMaxColor(FieldReader& r, std::string_view name, MinMaxGradient& out) {
    const nlohmann::json* v = r.Raw(name);
    if (!v) return;
    // Two colours (each a list, an object or "#hex") pick at random between them; else one colour.
    if (v->is_array() && v->size() == 2 && !(*v)[0].is_number())
        out = MinMaxGradient(ReadColorValue(r, name, (*v)[0]), ReadColorValue(r, name, (*v)[1]));
    else
        out = MinMaxGradient(ReadColorValue(r, name, *v));
}

// [[t, value], ...] for curves and animation keys.
template <class T, class ReadOne>
bool ReadKeys(FieldReader& r, std::string_view name, std::vector<std::pair<float, T>>& out, ReadOne readOne) {
    // The result says whether the field was there, which callers use to switch a feature on. When
    // it is absent, out is not touched.
    const nlohmann::json* v = r.Raw(name);
    if (!v) return false;
    if (!v->is_array())
        r.Fail(name, "expected a list of [time, value] keys, got " + FieldReader::Describe(*v));
    // Keys from the file replace those already in out instead of adding to them.
    out.clear();
    float last = -1e30f;
    for (std::size_t i = 0; i < v->size(); ++i) {
        const auto& k = (*v)[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number())
            r.Fail(name,
                   "key " + std::to_string(i) + " must be [time, value], got " + FieldReader::Describe(k));
        float t = k[0].get<float>();
        // Keys must come in order, as they are checked and not sorted. Times 0, 0.5, 0.5 pass
        // because equal neighbours are allowed; 0.5 followed by 0.4 fails.
        if (t < last) r.Fail(name, "key " + std::to_string(i) + " goes back in time");
        last = t;
        // readOne turns the value into a T and gets the index so that its own errors can name the
        // key.
        out.push_back({t, readOne(k[1], i)});
    }
    return true;
}

// Fills a system whose members already hold their defaults. Several JSON names differ from the
// members: "looping" sets loop, and "emissionRate" sets rateOverTime in the emission module.
void ReadParticleSystem(ParticleSystem& ps, FieldReader& r) {
    auto& m = ps.main;
    r.Read("duration", m.duration);
    r.Read("looping", m.loop);
    r.Read("startDelay", m.startDelay);
    ReadMinMax(r, "startLifetime", m.startLifetime);
    ReadMinMax(r, "startSpeed", m.startSpeed);
    ReadMinMax(r, "startSize", m.startSize);
    ReadMinMax(r, "startRotation", m.startRotation);
    ReadMinMaxColor(r, "startColor", m.startColor);
    r.Read("gravity", m.gravityModifier);
    // Both names write the same member; if a file has both, this later one wins.
    r.Read("gravityModifier", m.gravityModifier);
    r.Read("simulationSpace", m.simulationSpace);
    r.Read("playOnAwake", m.playOnAwake);
    r.Read("useUnscaledTime", m.useUnscaledTime);
    r.Read("simulationSpeed", m.simulationSpeed);
    r.Read("maxParticles", m.maxParticles);
    // In the JSON, "emission" is just the on/off switch; the rate and the bursts are fields beside
    // it, not inside it.
    r.Read("emission", ps.emission.enabled);
    ReadMinMax(r, "emissionRate", ps.emission.rateOverTime);
    r.Read("bursts", ps.emission.bursts);
    // The shape can take three forms: a string such as "box" sets only the type, null turns the
    // shape off, and anything else goes to the ShapeModule reader registered below. An absent
    // field leaves the default cone.
    if (const nlohmann::json* shape = r.Raw("shape")) {
        if (shape->is_string()) {
            FieldPath path{nullptr, "shape"};
            r.ReadValue(*shape, ps.shape.shapeType, path);
        } else if (shape->is_null()) {
            ps.shape.enabled = false;
        } else {
            FieldPath path{nullptr, "shape"};
            r.ReadValue(*shape, ps.shape, path);
        }
    }
    // Giving the keys is what enables the module; there is no separate switch in the JSON. The
    // same holds for the size curve below.
    if (ReadKeys<Color>(
            r, "colorOverLifetime", ps.colorOverLifetime.color.keys,
            [&](const nlohmann::json& v, std::size_t) { return ReadColorValue(r, "colorOverLifetime", v); }))
        ps.colorOverLifetime.enabled = true;
    if (ReadKeys<float>(r, "sizeOverLifetime", ps.sizeOverLifetime.size.keys,
                        [&](const nlohmann::json& v, std::size_t i) {
                            if (!v.is_number())
                                r.Fail("sizeOverLifetime", "key " + std::to_string(i) + " needs a number");
                            return v.get<float>();
                        }))
        ps.sizeOverLifetime.enabled = true;
    r.Read("material", ps.material);
    r.Read("drawnByUI", ps.drawnByUI);
}

// Reads a controller both from its own asset and from fields written directly on an Animator.
// Everything is read before any name is checked, because a transition or a clip's "next" may name
// a clip that comes later in the list.
void ReadController(AnimatorController& c, FieldReader& r) {
    r.Read("clips", c.clips);
    r.Read("transitions", c.transitions);
    r.Read("default", c.defaultClip);
    if (const nlohmann::json* p = r.Raw("parameters")) {
        if (!p->is_object())
            r.Fail("parameters", "expected {\"name\": integer, ...}, got " + FieldReader::Describe(*p));
        for (auto& [name, value] : p->items()) {
            // A JSON 2 passes, but 2.0, "2" and true are refused, so no value is silently rounded
            // or converted.
            if (!value.is_number_integer()) r.Fail("parameters", "'" + name + "' needs an integer");
            c.integers[name] = value.get<int>();
        }
    }
    // Each transition has to name an existing clip. An empty name is accepted only for the default
    // clip and for a clip's "next", where the checks below skip it.
    for (auto& t : c.transitions)
        if (!c.FindClip(t.clip))
            r.Fail("transitions", "names the clip '" + t.clip + "', which is not among the clips");
    if (!c.defaultClip.empty() && !c.FindClip(c.defaultClip))
        r.Fail("default", "names the clip '" + c.defaultClip + "', which is not among the clips");
    for (auto& clip : c.clips)
        if (!clip.next.empty() && !c.FindClip(clip.next))
            r.Fail("clips",
                   "clip '" + clip.name + "' goes on to '" + clip.next + "', which is not among the clips");
}

// These tables hold the exact spellings accepted in JSON. Renaming a string breaks the files that
// use it, whereas renaming the C++ value does not.
void RegisterStructsAndEnums() {
    FieldReader::RegisterEnum<CameraClearFlags>({{"Skybox", CameraClearFlags::Skybox},
                                                 {"SolidColor", CameraClearFlags::SolidColor},
                                                 {"Depth", CameraClearFlags::Depth},
                                                 {"Nothing", CameraClearFlags::Nothing}});
    // Only one light type can be named in JSON; another spelling finds no entry here.
    FieldReader::RegisterEnum<LightType>({{"Directional", LightType::Directional}});
    FieldReader::RegisterEnum<ParticleSystemSimulationSpace>(
        {{"Local", ParticleSystemSimulationSpace::Local}, {"World", ParticleSystemSimulationSpace::World}});
    // Each shape is listed in lower case and capitalised, so "cone" and "Cone" mean the same;
    // other mixtures of case are not listed.
    FieldReader::RegisterEnum<ParticleSystemShapeType>({{"sphere", ParticleSystemShapeType::Sphere},
                                                        {"hemisphere", ParticleSystemShapeType::Hemisphere},
                                                        {"cone", ParticleSystemShapeType::Cone},
                                                        {"box", ParticleSystemShapeType::Box},
                                                        {"Sphere", ParticleSystemShapeType::Sphere},
                                                        {"Hemisphere", ParticleSystemShapeType::Hemisphere},
                                                        {"Cone", ParticleSystemShapeType::Cone},
                                                        {"Box", ParticleSystemShapeType::Box}});
    FieldReader::RegisterEnum<AnimatedProperty>({{"localPosition", AnimatedProperty::LocalPosition},
                                                 {"localEulerAngles", AnimatedProperty::LocalEulerAngles},
                                                 {"localScale", AnimatedProperty::LocalScale},
                                                 {"active", AnimatedProperty::Active}});
    FieldReader::RegisterEnum<ConditionMode>({{"equals", ConditionMode::Equals},
                                              {"notEqual", ConditionMode::NotEqual},
                                              {"greater", ConditionMode::Greater},
                                              {"less", ConditionMode::Less}});
    FieldReader::RegisterStruct<Burst>([](Burst& b, FieldReader& r) {
        r.Read("time", b.time);
        r.Read("count", b.count);
        r.Read("cycles", b.cycles);
        // The JSON name is shorter than the member: "interval" fills repeatInterval.
        r.Read("interval", b.repeatInterval);
        r.Read("probability", b.probability);
    });
    // Serves the object form of a particle system's "shape". Here the kind of shape is called
    // "type", and "enabled" can turn the shape off while keeping its other values.
    FieldReader::RegisterStruct<ParticleSystem::ShapeModule>(
        [](ParticleSystem::ShapeModule& s, FieldReader& r) {
            r.Read("type", s.shapeType);
            r.Read("angle", s.angle);
            r.Read("radius", s.radius);
            r.Read("boxSize", s.boxSize);
            r.Read("enabled", s.enabled);
        });
    FieldReader::RegisterStruct<AnimationTrack>([](AnimationTrack& t, FieldReader& r) {
        r.Read("path", t.path);
        // Has to be read before the keys, since the property decides which key values are allowed.
        r.Read("property", t.property);
        const bool scalar = t.property == AnimatedProperty::Active;
        ReadKeys<Vector3>(r, "keys", t.keys, [&](const nlohmann::json& v, std::size_t i) -> Vector3 {
            // Tracks store every key as a vector, so an on/off key becomes (1, 1, 1) or (0, 0, 0).
            if (v.is_boolean()) return Vector3(v.get<bool>() ? 1.f : 0.f);
            // One number fills all three axes, which makes 2 a short form of an even scale of (2,
            // 2, 2).
            if (v.is_number()) return Vector3(v.get<float>());
            // An "active" key has to be one of the two forms above; the other properties go on to
            // read a full vector.
            if (scalar) r.Fail("keys", "key " + std::to_string(i) + " needs true, false or a number");
            Vector3 out;
            FieldPath path{nullptr, "keys"};
            r.ReadValue(v, out, path);
            return out;
        });
    });
    FieldReader::RegisterStruct<AnimationClip>([](AnimationClip& c, FieldReader& r) {
        r.Read("name", c.name);
        r.Read("loop", c.loop);
        r.Read("next", c.next);
        r.Read("tracks", c.tracks);
    });
    FieldReader::RegisterStruct<AnimatorCondition>([](AnimatorCondition& c, FieldReader& r) {
        // {"int": "Finger", "equals": 2} or {"int": "Finger", "greater": 1}, ...
        r.Read("int", c.parameter);
        // The comparison is the key itself and its number the value. If an object has several, the
        // last in this order wins: "equals" 2 together with "less" 5 ends as Less with 5.
        for (auto [key, mode] :
             {std::pair{"equals", ConditionMode::Equals}, std::pair{"notEqual", ConditionMode::NotEqual},
              std::pair{"greater", ConditionMode::Greater}, std::pair{"less", ConditionMode::Less}})
            if (r.Read(key, c.value)) c.mode = mode;
        // Without a parameter name there is nothing to compare, so the condition is refused while
        // the file is being read.
        if (c.parameter.empty()) r.Fail("int", "a condition needs the integer parameter it tests");
    });
    FieldReader::RegisterStruct<AnimatorTransition>([](AnimatorTransition& t, FieldReader& r) {
        r.Read("trigger", t.trigger);
        r.Read("clip", t.clip);
        r.Read("duration", t.duration);
        // "condition" takes a single object and "conditions" a list. A transition may use both;
        // the single one then comes first.
        if (const nlohmann::json* c = r.Raw("condition")) {
            AnimatorCondition one;
            FieldPath path{nullptr, "condition"};
            r.ReadValue(*c, one, path);
            t.conditions.push_back(one);
        }
        std::vector<AnimatorCondition> more;
        // Reading into a separate list and appending keeps the single condition added above.
        if (r.Read("conditions", more)) t.conditions.insert(t.conditions.end(), more.begin(), more.end());
    });
}

void RegisterLoaders() {
    // The loader is chosen by the C++ type asked for, so one path can be loaded as a Texture and
    // also as a Sprite.
    Resources::RegisterLoader<Texture>(&LoadTexture);
    Resources::RegisterLoader<Mesh>([](const std::string& path) -> std::shared_ptr<Mesh> {
        // Primitive names are tried before the disk, so "box" gives the built-in mesh and no file
        // is read. Any other path is parsed as OBJ text.
        if (auto primitive = Mesh::PrimitiveFromName(path)) return Mesh::Primitive(*primitive);
        try {
            return ObjLoader::Parse(Resources::ReadText(path), path);
        } catch (const AssetError&) {
            throw;
        } catch (const std::exception& e) {
            throw AssetError(path, "", "", Problem(path, e.what()));
        }
    });
    Resources::RegisterLoader<Material>([](const std::string& path) -> std::shared_ptr<Material> {
        // Stays outside the try block, so an error in reading the JSON goes to the caller just as
        // ReadJson threw it.
        nlohmann::json json = Resources::ReadJson(path);
        try {
            auto m = Material::FromJson(json, path, &TextureForMaterial);
            m->SetName(Resources::AssetName(path));
            return m;
        } catch (const AssetError&) {
            throw;
        } catch (const std::exception& e) {
            throw AssetError(path, "", "", Problem(path, e.what()));
        }
    });
    // "x.png" is the whole picture (a sidecar "x.sprite.json" may add border, pivot, pixels per unit
    // and rect); "x.json" names its texture.
    Resources::RegisterLoader<Sprite>([](const std::string& path) -> std::shared_ptr<Sprite> {
        // meta names the file the fields come from, and the reader's context carries it. For
        // "ui/x.json" that is the path itself; for "ui/x.png" it becomes "ui/x.sprite.json".
        std::string meta = path;
        nlohmann::json json = nlohmann::json::object();
        std::shared_ptr<Texture> texture;
        if (EndsWith(path, ".json")) {
            json = Resources::ReadJson(path);
        } else {
            texture = Resources::Load<Texture>(path);
            meta = path.substr(0, path.find_last_of('.')) + ".sprite.json";
            // Without a sidecar json stays an empty object, and the defaults below describe the
            // whole picture.
            if (Resources::Exists(meta)) json = Resources::ReadJson(meta);
        }
        FieldContext context{meta, "Sprite '" + Resources::AssetName(path) + "'", nullptr, nullptr};
        FieldReader r(json, context);
        // For a picture path the texture is already loaded, and a "texture" in the sidecar takes
        // its place. A .json sprite has no other source for it.
        r.Read("texture", texture);
        if (!texture) r.Fail("texture", "a sprite needs a texture");
        // Comes after the texture check because the default rect needs its size: x, y, width,
        // height, so a 64 by 32 texture gives (0, 0, 64, 32).
        Vector4 rect(0.f, 0.f, float(texture->Width()), float(texture->Height()));
        Vector2 pivot(0.5f);
        Vector4 border(0.f);
        float ppu = 100.f;
        r.Read("rect", rect);
        r.Read("pivot", pivot);
        r.Read("border", border);
        r.Read("pixelsPerUnit", ppu);
        // UI pictures do not tile: repeat would blend a shade's opaque edge into its clear one.
        std::string wrap = "Clamp";
        r.Read("wrapMode", wrap);
        if (wrap != "Clamp" && wrap != "Repeat")
            r.Fail("wrapMode", "expected \"Clamp\" or \"Repeat\", got \"" + wrap + "\"");
        // The wrap mode belongs to the texture, not to the sprite, so whatever else uses the same
        // texture object is drawn with it too.
        texture->SetWrapMode(wrap == "Repeat" ? TextureWrapMode::Repeat : TextureWrapMode::Clamp);
        // The rect must have a size and may touch the edges but not cross them. On a 64 wide
        // texture, x 32 with width 32 fits, while x 48 with width 32 reaches 80 and fails.
        if (rect.z <= 0.f || rect.w <= 0.f || rect.x < 0.f || rect.y < 0.f ||
            rect.x + rect.z > float(texture->Width()) || rect.y + rect.w > float(texture->Height()))
            r.Fail("rect", "lies outside the texture");
        // Has to follow the last Read, or fields still to be read would be reported as unknown.
        // "type" is let through without a warning.
        WarnUnreadFields(r, {"type"});
        auto sprite = std::make_shared<Sprite>(texture, rect, pivot, ppu, border);
        sprite->SetName(Resources::AssetName(path));
        return sprite;
    });
    // Shares ReadController with the Animator component, so a controller file and inline clips
    // follow the same rules.
    Resources::RegisterDataAsset<AnimatorController>("AnimatorController", &ReadController);
    Resources::RegisterDataAsset<Cubemap>("Cubemap", [](Cubemap& c, FieldReader& r) {
        std::vector<std::shared_ptr<Texture>> faces;
        r.Read("faces", faces);
        // The count is checked before the copy because the loop below takes six entries whatever
        // the list holds. Their order fixes which side each texture is.
        if (faces.size() != 6) r.Fail("faces", "a cube map needs six faces (+x, -x, +y, -y, +z, -z)");
        for (std::size_t i = 0; i < 6; ++i) c.faces[i] = faces[i];
    });
}

void RegisterComponents(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer", [](MeshRenderer& m, FieldReader& r) {
        if (const nlohmann::json* mesh = r.Raw("mesh")) {
            // A plain string can only be a primitive's name here; a mesh from a file needs one of
            // the other forms, handled in the else branch.
            if (mesh->is_string()) {
                auto type = Mesh::PrimitiveFromName(mesh->get<std::string>());
                if (!type)
                    r.Fail("mesh", "'" + mesh->get<std::string>() +
                                       "' is no primitive (box, sphere, cylinder, capsule, plane, quad)");
                m.SetMesh(Mesh::Primitive(*type));
            } else {
                std::shared_ptr<Mesh> loaded;
                FieldPath path{nullptr, "mesh"};
                r.ReadValue(*mesh, loaded, path);
                m.SetMesh(loaded);
            }
        }
        std::vector<std::shared_ptr<Material>> materials;
        if (r.Read("materials", materials)) m.SetSharedMaterials(materials);
        std::shared_ptr<Material> one;
        // Read after the list, so when a file has both "material" and "materials" the single one
        // is applied last.
        if (r.Read("material", one)) m.SetSharedMaterial(one);
    });
    registry.Register<Camera>("Camera", [](Camera& c, FieldReader& r) {
        r.Read("fieldOfView", c.fieldOfView);
        r.Read("nearClipPlane", c.nearClipPlane);
        r.Read("farClipPlane", c.farClipPlane);
        r.Read("orthographic", c.orthographic);
        r.Read("orthographicSize", c.orthographicSize);
        r.Read("clearFlags", c.clearFlags);
        r.Read("backgroundColor", c.backgroundColor);
        r.Read("depth", c.depth);
    });
    registry.Register<Light>("Light", [](Light& l, FieldReader& r) {
        r.Read("lightType", l.type);  // "type" is the component's own type name
        r.Read("color", l.color);
        r.Read("intensity", l.intensity);
    });
    // Uses a named function because the reader is long; the shorter ones are written in place.
    registry.Register<ParticleSystem>("ParticleSystem", &ReadParticleSystem);
    registry.Register<Decal>("Decal", [](Decal& d, FieldReader& r) {
        r.Read("material", d.material);
        r.Read("size", d.size);
        r.Read("projectionDistance", d.projectionDistance);
    });
    registry.Register<Animator>("Animator", [](Animator& a, FieldReader& r) {
        r.Read("controller", a.controller);
        // Either field is enough to build an inline controller. "default" or "parameters" alone
        // does not, so without one of these two they are not read.
        if (r.Has("clips") || r.Has("transitions")) {
            // Inline clips would replace the controller just read, so a file with both is refused.
            if (a.controller) r.Fail("clips", "give either a controller or clips and transitions, not both");
            auto inline_ = std::make_shared<AnimatorController>();
            ReadController(*inline_, r);
            // Assigned only after ReadController has accepted the data. Each Animator with inline
            // clips gets a controller of its own, shared with no other component.
            a.controller = inline_;
        }
        r.Read("speed", a.speed);
        r.Read("useUnscaledTime", a.useUnscaledTime);
    });
}

}  // namespace

// Can be called again without harm: the readers and loaders are global and registered the first
// time only, while components are added once for each registry passed in. The two static variables
// have no lock, so calls must not run at the same time on several threads.
void RegisterRenderTypes(ComponentRegistry& registry) {
    static bool assetsDone = false;
    static std::set<ComponentRegistry*> registries;
    if (!assetsDone) {
        assetsDone = true;
        RegisterStructsAndEnums();
        RegisterLoaders();
    }
    // insert reports true only for a registry not seen before; a second call with the same one
    // adds nothing.
    if (registries.insert(&registry).second) RegisterComponents(registry);
}

// For callers that use the default registry; it shares the same record of what has been done, so
// mixing both forms does not register anything twice.
void RegisterRenderTypes() {
    RegisterRenderTypes(ComponentRegistry::Default());
}

}  // namespace Engine
