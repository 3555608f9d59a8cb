#pragma once

#include "Base/IInitializableAsync.h"

namespace AdsManagement {

// The ad-mediation service's start.
class IAdsInitializer : public Bootstrap::IInitializableAsync {
public:
    virtual void ShowMediationDebugger() = 0;
};

}  // namespace AdsManagement
