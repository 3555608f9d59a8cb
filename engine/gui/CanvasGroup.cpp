#include "gui/CanvasGroup.h"

#include "core/GameObject.h"
#include "core/Math.h"

namespace Engine {

void CanvasGroup::SetAlpha(float value) {
    _alpha = Math::Clamp01(value);
}

namespace {
template <class Flag>
bool AllGroups(const GameObject& object, Flag flag) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        bool stop = false;
        for (int i = 0; i < o.ComponentCount(); ++i) {
            auto* group = dynamic_cast<const CanvasGroup*>(&o.ComponentAt(i));
            if (!group || !group->Enabled()) continue;
            if (!flag(*group)) return false;
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) break;
    }
    return true;
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    return AllGroups(object, [](const CanvasGroup& g) { return g.Interactable(); });
}

}  // namespace Engine
