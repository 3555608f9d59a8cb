#pragma once

#include "gui/UIBehaviour.h"

namespace Engine {

class GameObject;

// Fades and gates a whole subtree. Designers' fields: "alpha" (1), "interactable" (true),
// "blocksRaycasts" (true), "ignoreParentGroups" (false). Nested groups multiply their alphas and
// combine their flags up to (and including) the first group that ignores its parents.
class CanvasGroup final : public UIBehaviour {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float value);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    CanvasGroup* AsCanvasGroup() override { return this; }

    // Whether the enabled groups on the object and its parents let selectables there take input.
    static bool AllowsInteraction(const GameObject& object);
    // Whether they let pointers hit graphics there.

private:
    float _alpha = 1.f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace Engine
