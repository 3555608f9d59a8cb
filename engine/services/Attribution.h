#pragma once

#include <memory>

#include "services/IAttributionService.h"

namespace Engine {

// The process-wide attribution service: LocalAttribution unless another one is installed.
class Attribution {
public:
    static IAttributionService& Service();
    static void SetService(std::shared_ptr<IAttributionService> service);
    // Drops the current service; the next use makes a fresh local one (a new process, for tests).
    static void Reset();
};

}  // namespace Engine
