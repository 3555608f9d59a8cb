#pragma once

#include "di/Interfaces.h"

namespace Starting {

// Frame pacing and input mode of the whole game: 60 fps without vertical sync, one touch at a time.
class AppSettingsApplier final : public Engine::IInitializable {
public:
    AppSettingsApplier() = default;
    void Initialize() override;
};

}  // namespace Starting
