/*
 * Runs a stored action once when its subscription ends, through the handle or after the death of
 * an owner. Tying moves the core out of the handle into one static list, beside a weak token of
 * the owner's life. The sweep polls that list, so an action runs at the first sweep after its
 * owner dies, not at the moment of death.
 */
#include "rx/Disposable.h"

#include <utility>
#include <vector>

#include "core/Handle.h"
#include "rx/CompositeDisposable.h"

namespace Engine::Rx {
namespace {

struct Tie {
    std::weak_ptr<const void> life;
    std::shared_ptr<Disposable::Core> core;
};

std::vector<Tie>& Ties() {
    static std::vector<Tie> ties;
    return ties;
}

class ActionCore final : public Disposable::Core {
public:
    explicit ActionCore(std::function<void()> action) : _action(std::move(action)) {}
    void Dispose() override {
        if (_disposed) return;
        // Set before the action runs, so an action that disposes its own subscription again
        // returns at the check above.
        _disposed = true;
        auto action = std::move(_action);
        if (action) action();
    }
    bool IsDisposed() const override { return _disposed; }
    void TieTo(std::weak_ptr<const void> life, std::shared_ptr<Core> self) override {
        if (_disposed) return;
        // An owner already gone ends the subscription now instead of at the next sweep.
        if (life.expired()) {
            Dispose();
            return;
        }
        Ties().push_back({std::move(life), std::move(self)});
    }

private:
    std::function<void()> _action;
    bool _disposed = false;
};

}  // namespace

void Disposable::AddTo(CompositeDisposable& collection) && {
    collection.Add(std::move(*this));
}

void Disposable::AddTo(const Engine::Object& owner) && {
    if (!_core) return;
    auto core = std::move(_core);
    core->TieTo(owner.LifeToken(), core);
}

Disposable Disposable::Create(std::function<void()> action) {
    return Disposable(std::make_shared<ActionCore>(std::move(action)));
}

void Disposable::SweepExpiredOwners() {
    auto& ties = Ties();
    if (ties.empty()) return;
    std::vector<std::shared_ptr<Core>> expired;
    std::erase_if(ties, [&](Tie& t) {
        if (t.core->IsDisposed()) return true;
        if (!t.life.expired()) return false;
        expired.push_back(std::move(t.core));
        return true;
    });
    // Disposed after the sweep so an action that ties a new subscription cannot disturb it.
    for (auto& core : expired) core->Dispose();
}

}  // namespace Engine::Rx
