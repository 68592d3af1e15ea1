#include "game/core/Storage.h"

#include "engine/JsonReader.h"
#include "engine/Logger.h"
#include "engine/PlayerPrefs.h"
#include "engine/TypeName.h"

#include <typeinfo>

namespace Quorvane::Storage {

namespace {

// Null members carry nothing: they are not written, and a stored null leaves
// the member at its default.
template <class Json>
void DropNulls(Json& value)
{
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end();) {
            if (it->is_null()) {
                it = value.erase(it);
            } else {
                DropNulls(*it);
                ++it;
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value)
            DropNulls(element);
    }
}

// There is no stack trace to append; the exception's class says where it came from. The
// log keeps one line a message, so the class follows on the same line.
std::string Thrown(const std::exception& error) { return std::string(error.what()) + " (" + Engine::DottedClassName(typeid(error)) + ")"; }

} // namespace

Engine::Rx::Observable<bool> Storage::HasProperty(const std::string& propertyName)
{
    return Engine::Rx::Observable<bool>::Return(!Engine::PlayerPrefs::GetString(propertyName, "").empty());
}

Engine::Rx::Observable<bool> Storage::Load(IPersistence& loadingObject, const std::string& keyName)
{
    const std::string text = Engine::PlayerPrefs::GetString(keyName, "");
    std::string error;
    if (auto stored = Engine::JsonReader::Read(text, error)) {
        try {
            DropNulls(*stored);
            loadingObject.SetPersistence(*stored);
            return Engine::Rx::Observable<bool>::Return(true);
        } catch (const std::exception& failure) {
            error = Thrown(failure);
        }
    }
    Engine::Logger::Error("Error on load " + Engine::DottedClassName(typeid(loadingObject)) + " by key '" + keyName + "': " + error);
    return Engine::Rx::Observable<bool>::Return(false);
}

void Storage::Save(const IPersistence& savingObject, const std::string& keyName)
{
    nlohmann::ordered_json record = savingObject.GetPersistence();
    DropNulls(record);
    // Text that is not valid UTF-8 is written with replacement characters rather than failing the save.
    Engine::PlayerPrefs::SetString(keyName, record.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

} // namespace Quorvane::Storage
