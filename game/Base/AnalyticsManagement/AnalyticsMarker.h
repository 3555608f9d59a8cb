#pragma once

#include "core/Component.h"

namespace AnalyticsManagement {

// Marks the object that receives the attribution service's callbacks. The game's one scene is never
// unloaded, so the object lives until the application ends.
class AnalyticsMarker final : public Engine::Component {};

}  // namespace AnalyticsManagement
