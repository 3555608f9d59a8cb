#pragma once

#include <memory>

#include "services/IAdNetwork.h"

namespace Engine {

// The process-wide ad network: the embedded LocalAdNetwork (with its settings asset and its overlay)
// unless another one is installed (a port's real service, a test's scripted one).
class AdNetwork {
public:
    static IAdNetwork& Service();
    // The same service, for holders that must keep it alive as long as they are subscribed to it.
    static std::shared_ptr<IAdNetwork> Shared();
    static void SetService(std::shared_ptr<IAdNetwork> service);
    // Drops the current service; the next use makes a fresh local one (a new process, for tests).
    static void Reset();
};

}  // namespace Engine
