#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// What a runtime owns on behalf of the code running in it: shared instances,
// settings records, class-wide listener lists. Each lives under a key (one per
// service type, one per class-wide event), is made on first use and is torn
// down with the runtime, the last made first. A fresh runtime has none.
class RuntimeServices {
public:
    using Key = std::size_t;

    // A new key, unique in the process; keys are small numbers, handed out at start-up.
    static Key NewKey();
    // The key of service type T.
    template <class T> static Key KeyOf()
    {
        static const Key key = NewKey();
        return key;
    }

    RuntimeServices() = default;
    ~RuntimeServices() { TearDown(); }
    RuntimeServices(const RuntimeServices&) = delete;
    RuntimeServices& operator=(const RuntimeServices&) = delete;

    template <class T> T* Find(Key key = KeyOf<T>()) const
    {
        return key < _byKey.size() ? static_cast<T*>(_byKey[key].get()) : nullptr;
    }
    // Shared, so a caller can keep it through a call that may tear the runtime down.
    template <class T> std::shared_ptr<T> FindShared(Key key = KeyOf<T>()) const
    {
        return key < _byKey.size() ? std::static_pointer_cast<T>(_byKey[key]) : nullptr;
    }
    template <class T, class... Args> T& Get(Key key, Args&&... args)
    {
        if (T* found = Find<T>(key))
            return *found;
        auto made = std::make_shared<T>(std::forward<Args>(args)...);
        T& result = *made;
        Put(key, std::move(made));
        return result;
    }
    template <class T> T& Get() { return Get<T>(KeyOf<T>()); }

    // How many services are alive.
    std::size_t count() const { return _order.size(); }
    // Every service, the last made first; ones made while tearing down go too.
    void TearDown();

private:
    void Put(Key key, std::shared_ptr<void> service);

    std::vector<std::shared_ptr<void>> _byKey;
    std::vector<Key> _order;
};

} // namespace Engine
