#pragma once

#include <memory>
#include <utility>

#include "Skins/Skin.h"

namespace Skins {

struct Commands {
    // Equip this skin's weapon (also when it is the one already equipped).
    class ApplySkin {
    public:
        explicit ApplySkin(std::shared_ptr<const Skins::Skin> skin) : _skin(std::move(skin)) {}
        const std::shared_ptr<const Skins::Skin>& Skin() const { return _skin; }

    private:
        std::shared_ptr<const Skins::Skin> _skin;
    };
};

}  // namespace Skins
