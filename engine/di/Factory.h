#pragma once

#include <functional>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "di/TypeName.h"

namespace Engine {

// A factory whose making is chosen by the binding (a copy of a template, a pool, a method):
//   class Factory : public Engine::Factory<ShopSkinCell, std::shared_ptr<const Skin>> {};
//   container.BindFactory<ShopSkinCell::Factory>().FromComponentInNewPrefab(_shopSkinCellPrefab);
// Create's parameters reach the new object's Construct (or its pool's OnSpawned).
template <class TValue, class... TParams>
class Factory {
public:
    using ValueType = TValue;
    using ParamsTuple = std::tuple<TParams...>;
    using CreateFunction = std::function<TValue*(TParams...)>;

    virtual ~Factory() = default;

    TValue* Create(TParams... params) {
        if (!_create)
            throw std::logic_error("Factory of '" + TypeName<TValue>() + "' is used but was never bound");
        return _create(std::forward<TParams>(params)...);
    }

    // Set by the container's binding.
    void SetCreateFunction(CreateFunction create) { _create = std::move(create); }

private:
    CreateFunction _create;
};

}  // namespace Engine
