#pragma once

#include <memory>
#include <utility>

#include "core/Event.h"
#include "core/Handle.h"

namespace UI {

// Adds a handler to a control's event for as long as `owner` lives: the control may outlive the
// screen that listens to it, and a handler must never reach a screen that is gone.
template <class... Args, class F>
typename Engine::Event<Args...>::Token Listen(Engine::Event<Args...>& event, const Engine::Object& owner,
                                              F&& handler) {
    return event.Add([life = owner.LifeToken(), h = std::forward<F>(handler)](Args... args) {
        if (!life.expired()) h(args...);
    });
}

}  // namespace UI
