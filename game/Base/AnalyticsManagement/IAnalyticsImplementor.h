#pragma once

#include <string>

#include "services/AttributeMap.h"

namespace AnalyticsManagement {

// Where analytics events go.
class IAnalyticsImplementor {
public:
    virtual ~IAnalyticsImplementor() = default;
    virtual void SendEvent(const std::string& eventName, const Engine::AttributeMap& data) = 0;
    // Sends the service's buffered events now.
    virtual void SendBuffer() = 0;
};

}  // namespace AnalyticsManagement
