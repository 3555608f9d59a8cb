#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Handle.h"
#include "di/TypeName.h"
#include "rx/Disposable.h"
#include "rx/HandlerList.h"
#include "rx/Observable.h"

namespace Engine {

// The game's message bus. Records are plain value types, each declared once before anything
// fires or subscribes to it. Delivery:
//  - Fire is synchronous and returns after every handler has run; a record fired inside a
//    handler is delivered in full before the outer delivery goes on;
//  - direct subscriptions (and method bindings) run first, then stream subscribers, each in the
//    order they subscribed;
//  - a subscription made during a delivery does not get that record; one ended before its turn
//    (or whose owner object was destroyed) is not called;
//  - nothing is queued: a record nobody handles is dropped without error;
//  - every handler sees the record as fired (by const reference to the bus's copy);
//  - errors are not caught: they leave Fire and the remaining handlers do not run.
class SignalBus {
public:
    SignalBus() = default;
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    template <class T>
    void DeclareSignal() {
        static_assert(std::is_copy_constructible_v<T>, "records are copied when fired");
        const std::size_t id = SignalId<T>();
        if (id >= _declarations.size()) _declarations.resize(id + 1);
        if (_declarations[id]) throw std::logic_error("Signal '" + TypeName<T>() + "' is declared twice");
        _declarations[id] = std::make_unique<Declaration<T>>();
    }

    template <class T>
    void Fire(T record) {
        auto& list = Get<T>("fired").list;
        const T& delivered = record;
        list->Invoke(delivered);
    }

    // Tag records are fired by their type alone.
    template <class T>
    requires std::is_default_constructible_v<T>
    void Fire() { Fire<T>(T{}); }

    template <class T>
    Rx::Observable<T> GetStream() {
        return Rx::Observable<T>(std::make_shared<StreamSource<T>>(Get<T>("streamed").list));
    }

    // Direct subscription of an object's member function (taking the record or nothing). The pair
    // is its identity: Unsubscribe with the same pair ends it. When the object is a scene object
    // the subscription also ends with it.
    template <class T, class X, class M>
    requires std::is_member_function_pointer_v<M>
    void Subscribe(X* object, M method) {
        auto& list = Get<T>("subscribed to").list;
        const auto key = Rx::MethodKey::Of(object, method);
        if (list->Contains(key))
            throw std::logic_error("Signal '" + TypeName<T>() + "': '" + TypeName<X>() +
                                   "' subscribed the same method twice");
        auto handler = Rx::MakeHandler<T>(MethodCall<T, X, M>{object, method});
        if constexpr (std::is_base_of_v<Object, X>) {
            const auto life = static_cast<const Object*>(object)->LifeToken();
            list->AddKeyed(std::move(handler), key, true, &life);
        } else {
            list->AddKeyed(std::move(handler), key, true, nullptr);
        }
    }

    // Ends the direct subscription made from this object and method; false when there is none.
    template <class T, class X, class M>
    requires std::is_member_function_pointer_v<M>
    bool Unsubscribe(X* object, M method) {
        return Get<T>("unsubscribed from").list->Remove(Rx::MethodKey::Of(object, method));
    }

    // Direct subscription of any callable; it ends when the returned handle is disposed.
    template <class T, class F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>>) [[nodiscard]] Rx::Disposable
        Subscribe(F&& handler) {
        return Get<T>("subscribed to").list->Add(Rx::MakeHandler<T>(std::forward<F>(handler)), true);
    }

    // Number of live handlers of a record type (direct and stream).

private:
    struct DeclarationBase {
        virtual ~DeclarationBase() = default;
    };
    template <class T>
    struct Declaration final : DeclarationBase {
        std::shared_ptr<Rx::HandlerList<T>> list = Rx::HandlerList<T>::Make();
    };

    template <class T>
    class StreamSource final : public Rx::Observable<T>::Source {
    public:
        explicit StreamSource(std::shared_ptr<Rx::HandlerList<T>> list) : _list(std::move(list)) {}
        Rx::Disposable Subscribe(std::function<void(const T&)> handler) const override {
            return _list->Add(std::move(handler), false);
        }

    private:
        std::shared_ptr<Rx::HandlerList<T>> _list;
    };

    template <class T, class X, class M>
    struct MethodCall {
        X* object;
        M method;
        void operator()(const T& record) const {
            if constexpr (std::is_invocable_v<M, X*, const T&>)
                (object->*method)(record);
            else
                (object->*method)();
        }
    };

    static std::size_t NextSignalId() {
        static std::size_t next = 0;
        return next++;
    }
    template <class T>
    static std::size_t SignalId() {
        static const std::size_t id = NextSignalId();
        return id;
    }

    template <class T>
    Declaration<T>& Get(const char* action) {
        const std::size_t id = SignalId<T>();
        if (id >= _declarations.size() || !_declarations[id])
            throw std::logic_error("Signal '" + TypeName<T>() + "' is " + action + " but was never declared");
        return static_cast<Declaration<T>&>(*_declarations[id]);
    }

    std::vector<std::unique_ptr<DeclarationBase>> _declarations;
};

}  // namespace Engine
