#include "engine/RuntimeServices.h"

#include <atomic>

namespace Engine {

RuntimeServices::Key RuntimeServices::NewKey()
{
    static std::atomic<Key> next{0};
    return next++;
}

void RuntimeServices::Put(Key key, std::shared_ptr<void> service)
{
    if (key >= _byKey.size())
        _byKey.resize(key + 1);
    _byKey[key] = std::move(service);
    _order.push_back(key);
}

void RuntimeServices::TearDown()
{
    while (!_order.empty()) {
        const Key key = _order.back();
        _order.pop_back();
        // Out of reach first: its destructor may look for services, itself included.
        std::shared_ptr<void> doomed = std::move(_byKey[key]);
        doomed.reset();
    }
}

} // namespace Engine
