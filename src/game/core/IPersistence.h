#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Quorvane::Storage {

// Something the storage can save and load: a record in its JSON form.
class IPersistence {
public:
    virtual ~IPersistence() = default;

    // Carried by every model; the storage neither reads nor writes it.
    virtual bool GetJustCreate() const = 0;
    virtual void SetJustCreate(bool value) = 0;
    // The record to store, its members in their declared order.
    virtual nlohmann::ordered_json GetPersistence() const = 0;
    // Replaces the record with one read from `stored`; throws, leaving the
    // record as it was, when `stored` is not a readable record.
    virtual void SetPersistence(const nlohmann::json& stored) = 0;
};

} // namespace Quorvane::Storage
