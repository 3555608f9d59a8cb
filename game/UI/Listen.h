#pragma once

#include <utility>

#include "core/Event.h"
#include "core/Handle.h"

namespace UI {

// Adds a handler to a control's event for as long as `owner` lives: the control may outlive the
// screen that listens to it, and a handler must never reach a screen that is gone.
template <class... Args, class F>
void Listen(Engine::Event<Args...>& event, Engine::Object& owner, F&& handler) {
    owner.Keep(event.Add(std::forward<F>(handler)));
}

}  // namespace UI
