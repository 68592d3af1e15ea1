/*
 * Keeps a pointer to the installed store and falls back to one in-memory store, created on first
 * need and kept for later calls.
 */
#include "engine/PlayerPrefs.h"

namespace Engine {

namespace {
PreferenceStore*& Installed()
{
    static PreferenceStore* store = nullptr;
    return store;
}
} // namespace

PreferenceStore& PlayerPrefs::Store()
{
    if (PreferenceStore* store = Installed())
        return *store;
    static const std::unique_ptr<PreferenceStore> inMemory = PreferenceStore::InMemory();
    return *inMemory;
}

void PlayerPrefs::Use(PreferenceStore* store) { Installed() = store; }

} // namespace Engine
