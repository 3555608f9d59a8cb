#pragma once

#include <memory>

#include "services/IAppAnalyticsService.h"

namespace Engine {

// The process-wide app-analytics service: LocalAppAnalytics unless another one is installed
// (a port's real service, a test's recorder).
class AppAnalytics {
public:
    static IAppAnalyticsService& Service();
    // The same service, for holders that must notice when it is replaced.
    static std::shared_ptr<IAppAnalyticsService> SharedService();
    static void SetService(std::shared_ptr<IAppAnalyticsService> service);
    // Drops the current service; the next use makes a fresh local one (a new process, for tests).
    static void Reset();
};

}  // namespace Engine
