#pragma once

#include "engine/Logger.h"
#include "engine/TypeName.h"
#include "engine/di/DiContainer.h"
#include "game/core/IStorage.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace Modules::Core::Scripts::Model {

// One persisted record of class T, stored through IStorage under T's full
// name. T is read with nlohmann's from_json and written with a to_json for
// nlohmann::ordered_json, so its members are stored in their declared order;
// members the stored text leaves out keep their defaults.
template <class T>
class DataModel : public Quorvane::Storage::IPersistence {
public:
    DataModel() : SavePath(Engine::FullTypeName<T>()) {}

    void Inject(Engine::DiContainer& container) { Storage = container.Resolve<Quorvane::Storage::IStorage>(); }

    bool GetJustCreate() const override { return JustCreate; }
    void SetJustCreate(bool value) override { JustCreate = value; }
    nlohmann::ordered_json GetPersistence() const override { return Data; }
    void SetPersistence(const nlohmann::json& stored) override
    {
        T record{};
        // A lenient from_json would take null or a list as "all defaults"; that is not a stored record.
        const nlohmann::ordered_json expected = record;
        if (stored.type() != expected.type())
            throw std::invalid_argument(std::string("expected a JSON ") + expected.type_name() + ", found " +
                                        stored.type_name());
        stored.get_to(record);
        Data = std::move(record);
    }

    // Reads the stored record, or stores the default one when there is none.
    void Load()
    {
        if (!Storage) {
            Engine::Logger::Error("No storage to load " + SavePath + " from; keeping the defaults");
        } else {
            _hasProperty = Storage->HasProperty(SavePath).Subscribe([this](const bool& stored) {
                if (stored)
                    _loading = Storage->Load(*this, SavePath).Subscribe([](const bool&) {});
                else
                    Save();
            });
        }
        Loaded = true;
    }

    void Save()
    {
        if (Storage)
            Storage->Save(*this, SavePath);
        else
            Engine::Logger::Error("No storage to save " + SavePath + " to");
    }

    bool JustCreate = false;
    bool Loaded = false;
    std::string SavePath;
    Quorvane::Storage::IStorage* Storage = nullptr;
    T Data{};

private:
    // The storage's answers, heard while the model lives.
    Engine::Rx::Subscription _hasProperty;
    Engine::Rx::Subscription _loading;
};

} // namespace Modules::Core::Scripts::Model
