#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/GameObject.h"
#include "core/Handle.h"
#include "core/Transform.h"
#include "di/TypeName.h"

namespace Engine {

// What a pooled item holds on to, to return itself.
template <class TValue>
class IMemoryPool {
public:
    virtual ~IMemoryPool() = default;
    virtual void Despawn(TValue& item) = 0;
    virtual int NumTotal() const = 0;
    virtual int NumActive() const = 0;
    virtual int NumInactive() const = 0;
};

// A pool of components made from a template. Spawn takes an idle item (or makes one), activates
// its object and calls item.OnSpawned(params..., pool); Despawn calls item.OnDespawned(), then
// deactivates the object and puts it back under the pool's group object. Items are never destroyed
// by the pool; one destroyed by someone else simply leaves it.
//   class AttackReactionPool : public Engine::PoolableMemoryPool<AttackReaction, AttackReaction::Settings>
//   {};
template <class TValue, class... TParams>
class PoolableMemoryPool : public IMemoryPool<TValue> {
    static_assert(std::is_base_of_v<Component, TValue>, "pools hold components");

public:
    using ValueType = TValue;

    TValue* Spawn(TParams... params) {
        TValue* item = nullptr;
        while (!_inactive.empty() && !item) {
            item = _inactive.back().Get();
            _inactive.pop_back();
        }
        if (!item) item = Make(false);
        _active.push_back(Handle<TValue>(item));
        item->GetGameObject().SetActive(true);
        item->OnSpawned(std::forward<TParams>(params)..., static_cast<IMemoryPool<TValue>&>(*this));
        return item;
    }

    void Despawn(TValue& item) override {
        auto it = std::find_if(_active.begin(), _active.end(),
                               [&](const Handle<TValue>& h) { return h.Get() == &item; });
        if (it == _active.end())
            throw std::logic_error("Pool of '" + TypeName<TValue>() +
                                   "': an item was returned that is not out of this pool (returned twice?)");
        _active.erase(it);
        item.OnDespawned();
        ToIdle(item);
        _inactive.push_back(Handle<TValue>(&item));
    }

    int NumActive() const override { return Count(_active); }
    int NumInactive() const override { return Count(_inactive); }
    int NumTotal() const override { return NumActive() + NumInactive(); }
    Transform* Group() const { return _group.Get(); }

    // Set up by the container's binding.
    void Setup(std::function<TValue*()> make, Transform* group, int initialSize) {
        _make = std::move(make);
        _group = Handle<Transform>(group);
        for (int i = 0; i < initialSize; ++i) {
            TValue* item = Make(true);
            _inactive.push_back(Handle<TValue>(item));
        }
    }

private:
    TValue* Make(bool idle) {
        if (!_make)
            throw std::logic_error("Pool of '" + TypeName<TValue>() + "' is used but was never bound");
        TValue* item = _make();
        if (idle) ToIdle(*item);
        return item;
    }
    void ToIdle(TValue& item) {
        item.GetGameObject().SetActive(false);
        if (Transform* group = _group.Get(); group && item.GetTransform().Parent() != group)
            item.GetTransform().SetParent(group, false);
    }
    static int Count(const std::vector<Handle<TValue>>& items) {
        return int(
            std::count_if(items.begin(), items.end(), [](const Handle<TValue>& h) { return h.IsAlive(); }));
    }

    std::function<TValue*()> _make;
    Handle<Transform> _group;
    std::vector<Handle<TValue>> _active;
    std::vector<Handle<TValue>> _inactive;  // the last returned is taken first
};

}  // namespace Engine
