#pragma once

#include <cstddef>
#include <vector>

#include "rx/Disposable.h"

namespace Engine::Rx {

// A collection of subscriptions that end together. Clear ends them and stays usable (states
// clear theirs in Exit); Dispose ends them for good: anything added later ends at once.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() { Dispose(); }

    void Add(Disposable item);
    void Clear();
    void Dispose();
    bool IsDisposed() const { return _disposed; }
    std::size_t Count() const { return _items.size(); }

private:
    std::vector<Disposable> _items;
    bool _disposed = false;
};

}  // namespace Engine::Rx
