#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "rx/Disposable.h"
#include "rx/HandlerList.h"

namespace Engine::Rx {

// The record of a stream that carries nothing (button clicks).
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};

// A stream of values that handlers subscribe to. Cheap to copy; operators build new streams
// over the same source, and a subscription through them is a subscription to the source.
template <class T>
class Observable {
public:
    class Source {
    public:
        virtual ~Source() = default;
        virtual Disposable Subscribe(std::function<void(const T&)> handler) const = 0;
    };

    Observable() = default;
    explicit Observable(std::shared_ptr<const Source> source) : _source(std::move(source)) {}

    // `handler` takes the value (const T&) or nothing. An empty stream never delivers.
    template <class F>
    [[nodiscard]] Disposable Subscribe(F&& handler) const {
        if (!_source) return {};
        return _source->Subscribe(MakeHandler<T>(std::forward<F>(handler)));
    }

    template <class P>
    Observable<T> Where(P predicate) const {
        return Observable<T>(std::make_shared<WhereSource<P>>(_source, std::move(predicate)));
    }

    template <class F>
    auto Select(F selector) const {
        using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
        return Observable<U>(std::make_shared<SelectSource<U, F>>(_source, std::move(selector)));
    }

    explicit operator bool() const { return _source != nullptr; }

private:
    template <class P>
    class WhereSource final : public Source {
    public:
        WhereSource(std::shared_ptr<const Source> parent, P predicate)
            : _parent(std::move(parent)), _predicate(std::move(predicate)) {}
        Disposable Subscribe(std::function<void(const T&)> handler) const override {
            if (!_parent) return {};
            return _parent->Subscribe([p = _predicate, h = std::move(handler)](const T& v) mutable {
                if (p(v)) h(v);
            });
        }

    private:
        std::shared_ptr<const Source> _parent;
        P _predicate;
    };

    template <class U, class F>
    class SelectSource final : public Observable<U>::Source {
    public:
        SelectSource(std::shared_ptr<const Source> parent, F selector)
            : _parent(std::move(parent)), _selector(std::move(selector)) {}
        Disposable Subscribe(std::function<void(const U&)> handler) const override {
            if (!_parent) return {};
            return _parent->Subscribe(
                [f = _selector, h = std::move(handler)](const T& v) mutable { h(f(v)); });
        }

    private:
        std::shared_ptr<const Source> _parent;
        F _selector;
    };

    std::shared_ptr<const Source> _source;
};

}  // namespace Engine::Rx
