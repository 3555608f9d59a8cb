#pragma once

#include "UI/Layers/UILayer.h"

namespace UI::Layers {

// The locked look of the skin-unlocking screen: the silhouette and the filling bar.
class LockedSkinGroup final : public UILayer {
public:
    LockedSkinGroup() = default;
};

}  // namespace UI::Layers
