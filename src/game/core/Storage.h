#pragma once

#include "game/core/IStorage.h"

namespace Quorvane::Storage {

// IStorage over the player's preference store: each record is indented JSON
// text under its key, with null members left out. Saving does not flush the
// store; whoever saves the player's progress does.
class Storage final : public IStorage {
public:
    // True when the text stored under the key is neither missing nor empty.
    Engine::Rx::Observable<bool> HasProperty(const std::string& propertyName) override;
    // False, with an error logged, when the stored text cannot be read; the
    // object then keeps its record.
    Engine::Rx::Observable<bool> Load(IPersistence& loadingObject, const std::string& keyName) override;
    void Save(const IPersistence& savingObject, const std::string& keyName) override;
};

} // namespace Quorvane::Storage
