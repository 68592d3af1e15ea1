#pragma once

#include "engine/rx/IDisposable.h"

#include <vector>

namespace Engine::Rx {

// Several subscriptions ended together. Once disposed, anything added is
// disposed at once, so a late subscription cannot outlive its owner.
class CompositeDisposable final : public IDisposable {
public:
    void Add(Subscription subscription);
    // Disposes every member; safe from inside a member's own callback.
    void Dispose() override;
    // Disposes the members but stays usable for new ones.
    void Clear();

    bool isDisposed() const { return _disposed; }
    std::size_t count() const { return _members.size(); }

private:
    std::vector<Subscription> _members;
    bool _disposed = false;
};

} // namespace Engine::Rx
