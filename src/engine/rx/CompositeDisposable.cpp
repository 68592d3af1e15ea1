#include "engine/rx/CompositeDisposable.h"

namespace Engine::Rx {

void CompositeDisposable::Add(Subscription subscription)
{
    if (_disposed) {
        subscription.Dispose();
        return;
    }
    _members.push_back(std::move(subscription));
}

void CompositeDisposable::Dispose()
{
    _disposed = true;
    Clear();
}

void CompositeDisposable::Clear()
{
    // Taken out first: a member's Dispose may call back into this object.
    std::vector<Subscription> members;
    members.swap(_members);
    for (Subscription& member : members)
        member.Dispose();
}

} // namespace Engine::Rx
