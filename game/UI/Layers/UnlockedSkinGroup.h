#pragma once

#include "UI/Layers/UILayer.h"

namespace UI::Layers {

// The unlocked look of the skin-unlocking screen: the skin, the rays and the get and deny buttons.
class UnlockedSkinGroup final : public UILayer {
public:
    UnlockedSkinGroup() = default;
};

}  // namespace UI::Layers
