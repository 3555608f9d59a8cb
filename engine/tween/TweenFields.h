#pragma once

#include <memory>

namespace Engine {
class AnimationCurve;
class FieldReader;
}  // namespace Engine

namespace Engine::Tweens {

// Lets designers' data name eases ("AttackEase": "OutBack") and hold animation curves
// ({"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...]}) in any field
// read by a FieldReader. Runs by itself when the tween module is linked; calling it again is harmless.
void RegisterFieldTypes();

// An optional shared curve: an absent field keeps `out`, null clears it.
void ReadCurve(FieldReader& reader, const char* field, std::shared_ptr<const AnimationCurve>& out);

}  // namespace Engine::Tweens
