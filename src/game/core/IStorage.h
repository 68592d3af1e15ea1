#pragma once

#include "engine/rx/Observable.h"
#include "game/core/IPersistence.h"

#include <string>

namespace Quorvane::Storage {

// Persisted records by key. The answers are one-shot streams: one bool, then completion.
class IStorage {
public:
    virtual ~IStorage() = default;

    virtual Engine::Rx::Observable<bool> HasProperty(const std::string& propertyName) = 0;
    virtual Engine::Rx::Observable<bool> Load(IPersistence& loadingObject, const std::string& keyName) = 0;
    virtual void Save(const IPersistence& savingObject, const std::string& keyName) = 0;
};

} // namespace Quorvane::Storage
