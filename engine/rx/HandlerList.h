#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "rx/Disposable.h"

namespace Engine::Rx {

// Identity of a subscription made from an object and one of its member functions: a new
// subscription made from the same pair compares equal, so it can unsubscribe the old one.
struct MethodKey {
    const void* object = nullptr;
    const std::type_info* type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};

    template <class X, class M>
    static MethodKey Of(const X* object, M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        static_assert(sizeof(M) <= sizeof(bytes), "member function pointer too large");
        MethodKey key;
        if constexpr (std::is_polymorphic_v<X>)
            key.object = dynamic_cast<const void*>(object);
        else
            key.object = object;
        key.type = &typeid(M);
        std::memcpy(key.bytes.data(), &method, sizeof(M));
        return key;
    }
    friend bool operator==(const MethodKey& a, const MethodKey& b) {
        return a.object == b.object && a.type && b.type && *a.type == *b.type && a.bytes == b.bytes;
    }
};

// Adapts a handler taking the record, or nothing (tag records), to one signature.
template <class T, class F>
std::function<void(const T&)> MakeHandler(F&& handler) {
    using Fn = std::decay_t<F>;
    if constexpr (std::is_invocable_v<Fn&, const T&>) {
        return std::function<void(const T&)>(std::forward<F>(handler));
    } else {
        static_assert(std::is_invocable_v<Fn&>, "a handler takes the record (const T&) or nothing");
        return [fn = Fn(std::forward<F>(handler))](const T&) mutable { fn(); };
    }
}

// The ordered subscriber list behind subjects and the signal bus. Delivery is synchronous and
// re-entrant: "first" handlers (the bus's direct subscriptions) run before the others, each group
// in subscription order; a handler added during a delivery first gets the next record; one
// disposed, or whose owner object died, before its turn is skipped. Nothing is caught: an error
// stops the delivery and reaches the caller.
template <class T>
class HandlerList : public std::enable_shared_from_this<HandlerList<T>> {
public:
    using Handler = std::function<void(const T&)>;

    static std::shared_ptr<HandlerList> Make() { return std::make_shared<HandlerList>(); }

    Disposable Add(Handler handler, bool first = false) {
        return Disposable(Push(std::move(handler), {}, first));
    }

    // A subscription owned by the list and ended through Remove(key) (or its owner's death).
    void AddKeyed(Handler handler, const MethodKey& key, bool first, const std::weak_ptr<const void>* owner) {
        auto& entry = Push(std::move(handler), key, first);
        if (owner) entry->TieTo(*owner, nullptr);
    }

    // Ends the first live subscription made from `key`; false when there is none.
    bool Remove(const MethodKey& key) {
        for (auto& e : _entries) {
            // An entry whose owner died may share the key of a new object at the same address.
            if (e->alive && !e->OwnerGone() && e->key == key) {
                e->Dispose();
                return true;
            }
        }
        return false;
    }

    bool Contains(const MethodKey& key) const {
        for (auto& e : _entries)
            if (e->alive && !e->OwnerGone() && e->key == key) return true;
        return false;
    }

    void Invoke(const T& value) {
        auto keepAlive = this->shared_from_this();
        const std::size_t count = _entries.size();
        ++_depth;
        DepthGuard guard{this};
        if (_firstCount > 0) Deliver(value, count, true);
        Deliver(value, count, false);
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& e : _entries)
            if (e->alive && !e->OwnerGone()) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void DisposeAll() {
        for (auto& e : _entries) e->alive = false;
        _dirty = true;
        if (_depth == 0) Compact();
    }

private:
    struct Entry final : Disposable::Core {
        Handler fn;
        MethodKey key;
        std::weak_ptr<HandlerList> list;
        std::weak_ptr<const void> owner;
        bool hasOwner = false;
        bool alive = true;
        bool first = false;

        bool OwnerGone() const { return hasOwner && owner.expired(); }
        void Dispose() override {
            if (!alive) return;
            alive = false;
            if (auto l = list.lock()) l->EntryDisposed();
        }
        bool IsDisposed() const override { return !alive || OwnerGone(); }
        void TieTo(std::weak_ptr<const void> life, std::shared_ptr<Core>) override {
            owner = std::move(life);
            hasOwner = true;
        }
    };

    struct DepthGuard {
        HandlerList* list;
        ~DepthGuard() {
            if (--list->_depth == 0 && list->_dirty) list->Compact();
        }
    };

    std::shared_ptr<Entry>& Push(Handler handler, const MethodKey& key, bool first) {
        auto entry = std::make_shared<Entry>();
        entry->fn = std::move(handler);
        entry->key = key;
        entry->first = first;
        entry->list = this->weak_from_this();
        if (first) ++_firstCount;
        _entries.push_back(std::move(entry));
        return _entries.back();
    }

    void Deliver(const T& value, std::size_t count, bool first) {
        for (std::size_t i = 0; i < count; ++i) {
            Entry* e = _entries[i].get();  // entries stay put until the outermost delivery ends
            if (e->first != first || !e->alive) continue;
            if (e->OwnerGone()) {
                e->alive = false;
                _dirty = true;
                continue;
            }
            e->fn(value);
        }
    }

    void EntryDisposed() {
        _dirty = true;
        if (_depth == 0) Compact();
    }

    void Compact() {
        _dirty = false;
        std::erase_if(_entries, [](const std::shared_ptr<Entry>& e) {
            if (e->alive && !e->OwnerGone()) return false;
            e->alive = false;
            e->fn = nullptr;  // releases what the handler captured; nothing runs it any more
            return true;
        });
        _firstCount = 0;
        for (auto& e : _entries)
            if (e->first) ++_firstCount;
    }

    std::vector<std::shared_ptr<Entry>> _entries;
    std::size_t _firstCount = 0;
    int _depth = 0;
    bool _dirty = false;
};

}  // namespace Engine::Rx
