#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "rx/HandlerList.h"
#include "rx/Observable.h"

namespace Engine::Rx {

// A hot stream fed by OnNext. Delivery follows HandlerList: synchronous, in subscription order,
// re-entrant, nothing queued, nothing caught.
template <class T>
class Subject {
public:
    Subject() : _list(HandlerList<T>::Make()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) { _list->Invoke(value); }
    void OnNext() requires std::is_default_constructible_v<T> { _list->Invoke(T{}); }
    // Ends every subscription; the subject stays usable for new ones.

    template <class F>
    [[nodiscard]] Disposable Subscribe(F&& handler) {
        return _list->Add(MakeHandler<T>(std::forward<F>(handler)));
    }

    Observable<T> AsObservable() const { return Observable<T>(std::make_shared<ListSource>(_list)); }

    bool HasObservers() const { return !_list->Empty(); }
    std::size_t ObserverCount() const { return _list->Count(); }

private:
    class ListSource final : public Observable<T>::Source {
    public:
        explicit ListSource(std::shared_ptr<HandlerList<T>> list) : _list(std::move(list)) {}
        Disposable Subscribe(std::function<void(const T&)> handler) const override {
            return _list->Add(std::move(handler));
        }

    private:
        std::shared_ptr<HandlerList<T>> _list;
    };

    std::shared_ptr<HandlerList<T>> _list;
};

}  // namespace Engine::Rx
