#pragma once

#include <functional>
#include <memory>

namespace Engine {
class Object;
}

namespace Engine::Rx {

class CompositeDisposable;

// An RAII subscription handle: the subscription ends when the handle is disposed or destroyed.
// Move-only; a default-constructed handle holds nothing.
class Disposable {
public:
    // What a subscription source hands out. Dispose must be idempotent.
    class Core {
    public:
        virtual ~Core() = default;
        virtual void Dispose() = 0;
        virtual bool IsDisposed() const = 0;
        // From now on the subscription lasts as long as `life` (the handle no longer owns it).
        virtual void TieTo(std::weak_ptr<const void> life, std::shared_ptr<Core> self) = 0;
    };

    Disposable() = default;
    explicit Disposable(std::shared_ptr<Core> core) : _core(std::move(core)) {}
    Disposable(Disposable&& other) noexcept = default;
    Disposable& operator=(Disposable&& other) noexcept {
        if (this != &other) {
            Dispose();
            _core = std::move(other._core);
        }
        return *this;
    }
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    ~Disposable() { Dispose(); }

    void Dispose() {
        if (auto core = std::move(_core)) core->Dispose();
    }
    bool IsDisposed() const { return !_core || _core->IsDisposed(); }

    // Hands the subscription to a collection that ends it on Clear or Dispose.
    void AddTo(CompositeDisposable& collection) &&;
    // Ties the subscription to a scene object: it ends when the object is destroyed, and a
    // handler is never called once its owner is gone. The handle gives up ownership.
    void AddTo(const Engine::Object& owner) &&;

    // A handle that runs `action` once, when disposed.
    static Disposable Create(std::function<void()> action);

    // Ends the action-based subscriptions whose owners are gone. Subject-based ones check their
    // owner at every delivery and need no sweep; the frame loop calls this once per frame.
    static void SweepExpiredOwners();

private:
    std::shared_ptr<Core> _core;
};

}  // namespace Engine::Rx
