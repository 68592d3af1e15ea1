/*
 * Finds the preference store of the current runtime, kept among that runtime's services, and
 * creates an in-memory one at first use when none is installed; without a runtime it logs an error
 * and aborts.
 */
#include "engine/PlayerPrefs.h"

#include "engine/Logger.h"
#include "engine/Runtime.h"

#include <cstdlib>

namespace Engine {

namespace {
struct InstalledStore {
    std::shared_ptr<PreferenceStore> store;
};
} // namespace

PreferenceStore& PlayerPrefs::Store()
{
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) {
        Logger::Error("PlayerPrefs used with no engine runtime (after its teardown?)");
        std::abort();
    }
    InstalledStore& installed = runtime->services().Get<InstalledStore>();
    if (!installed.store)
        installed.store = PreferenceStore::InMemory();
    return *installed.store;
}

void PlayerPrefs::Use(Runtime& runtime, std::shared_ptr<PreferenceStore> store)
{
    runtime.services().Get<InstalledStore>().store = std::move(store);
}

} // namespace Engine
