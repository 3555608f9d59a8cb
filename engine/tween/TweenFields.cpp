/*
 * Teaches FieldReader to read ease names and animation curves from JSON, turning a curve's parse
 * errors into failures reported on the field being read.
 */
#include "tween/TweenFields.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "core/FieldReader.h"
#include "tween/AnimationCurve.h"
#include "tween/Ease.h"

namespace Engine::Tweens {
namespace {

AnimationCurve CurveFromJson(FieldReader& reader, const char* field, const nlohmann::json& data) {
    try {
        return AnimationCurve::FromJson(data);
    } catch (const std::invalid_argument& e) {
        reader.Fail(field, e.what());
    }
}

}  // namespace

void ReadCurve(FieldReader& reader, const char* field, std::shared_ptr<const AnimationCurve>& out) {
    const nlohmann::json* raw = reader.Raw(field);
    if (!raw) return;
    if (raw->is_null())
        out.reset();
    else
        out = std::make_shared<AnimationCurve>(CurveFromJson(reader, field, *raw));
}

void RegisterFieldTypes() {
    std::vector<std::pair<const char*, Ease>> eases;
    // Walks the numeric range, so an ease added after InOutBounce is missed until this bound
    // moves. data() is a terminated C string only because the names are literals.
    for (int i = int(Ease::Unset); i <= int(Ease::InOutBounce); ++i)
        eases.emplace_back(Eases::ToString(Ease(i)).data(), Ease(i));
    FieldReader::RegisterEnum<Ease>(eases);
    FieldReader::RegisterStruct<AnimationCurve>([](AnimationCurve& curve, FieldReader& reader) {
        // Without "keys" the curve keeps its current value.
        if (const nlohmann::json* keys = reader.Raw("keys")) curve = CurveFromJson(reader, "keys", *keys);
    });
}

}  // namespace Engine::Tweens
