#pragma once

#include "core/Component.h"
#include "core/GameObject.h"

namespace Engine {

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* start) {
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent()) {
        GameObject& o = t->GetGameObject();
        for (int i = 0; i < o.ComponentCount(); ++i) {
            Component& c = o.ComponentAt(i);
            if (c.IsActiveAndEnabled() && dynamic_cast<H*>(&c)) return &o;
        }
    }
    return nullptr;
}

template <class H, class Fn>
bool EventSystem::Execute(GameObject* target, Fn&& fn) {
    if (!target || !target->ActiveInHierarchy()) return false;
    // Collect first: a handler may add components or disable the others.
    std::vector<Handle<Component>> handlers;
    for (int i = 0; i < target->ComponentCount(); ++i) {
        Component& c = target->ComponentAt(i);
        if (c.IsActiveAndEnabled() && dynamic_cast<H*>(&c)) handlers.emplace_back(&c);
    }
    for (const Handle<Component>& h : handlers) {
        Component* c = h.Get();
        if (c && c->IsActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
    }
    return !handlers.empty();
}

}  // namespace Engine
