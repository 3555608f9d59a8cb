#include "rx/CompositeDisposable.h"

#include <utility>

namespace Engine::Rx {

void CompositeDisposable::Add(Disposable item) {
    if (_disposed) {
        item.Dispose();
        return;
    }
    _items.push_back(std::move(item));
}

void CompositeDisposable::Clear() {
    // Taken out first: a handler ended here may add to this collection again.
    auto items = std::move(_items);
    _items.clear();
    for (auto& item : items) item.Dispose();
}

void CompositeDisposable::Dispose() {
    _disposed = true;
    Clear();
}

}  // namespace Engine::Rx
