#include "tween/TweenFields.h"

#include <stdexcept>

#include "core/FieldReader.h"
#include "tween/AnimationCurve.h"
#include "tween/Ease.h"

namespace Engine::Tweens {

void RegisterFieldTypes() {
    FieldReader::RegisterEnum<Ease>({
        {"Unset", Ease::Unset},           {"Linear", Ease::Linear},
        {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},
        {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
        {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
        {"OutQuart", Ease::OutQuart},     {"InOutQuart", Ease::InOutQuart},
        {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
        {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},
        {"OutExpo", Ease::OutExpo},       {"InOutExpo", Ease::InOutExpo},
        {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc},   {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
        {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},   {"InBounce", Ease::InBounce},
        {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce},
    });
    FieldReader::RegisterStruct<AnimationCurve>([](AnimationCurve& curve, FieldReader& reader) {
        const nlohmann::json* keys = reader.Raw("keys");
        if (!keys) return;
        try {
            curve = AnimationCurve::FromJson(*keys);
        } catch (const std::invalid_argument& e) {
            reader.Fail("keys", e.what());
        }
    });
}

}  // namespace Engine::Tweens
