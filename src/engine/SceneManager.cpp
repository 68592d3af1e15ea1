/*
 * Keeps scene builders by index and replaces the running scene: a load outside a frame runs at
 * once, while one asked for during a frame waits in _pending until LoadPendingScene runs it.
 */
#include "engine/SceneManager.h"

#include "engine/Logger.h"
#include "engine/Runtime.h"

namespace Engine {

void SceneManager::RegisterScene(int index, std::string name, Builder builder)
{
    _scenes[index] = Scene{std::move(name), std::move(builder)};
}

bool SceneManager::LoadScene(int index)
{
    if (!_scenes.contains(index)) {
        Logger::Error("No scene with index " + std::to_string(index));
        return false;
    }
    if (_runtime.inFrame())
        _pending = index;
    else
        Load(index);
    return true;
}

std::string SceneManager::activeSceneName() const
{
    const auto found = _scenes.find(_active);
    return found == _scenes.end() ? std::string() : found->second.name;
}

void SceneManager::LoadPendingScene()
{
    if (_pending < 0)
        return;
    const int index = _pending;
    // Cleared before the load, so a further LoadScene made by the builder during the frame stays
    // pending.
    _pending = -1;
    Load(index);
}

void SceneManager::Load(int index)
{
    _runtime.DestroySceneRoots();
    _active = index;
    _scenes.at(index).builder(_runtime);
}

} // namespace Engine
