#pragma once

#include "tasks/Task.h"

namespace Bootstrap {

// A service with an awaitable start; Initialized is true once the start has finished.
class IInitializableAsync {
public:
    virtual ~IInitializableAsync() = default;
    virtual bool Initialized() const = 0;
    virtual Engine::Task<> Initialize() = 0;
};

}  // namespace Bootstrap
