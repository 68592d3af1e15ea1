#pragma once

#include <functional>
#include <map>
#include <string>

namespace Engine {

class Runtime;

// Scenes by index. A scene is a function that builds its objects; loading one
// destroys every root object not marked to survive scene loads, then builds
// the new scene. A load asked for during a frame happens at that frame's end.
class SceneManager {
public:
    using Builder = std::function<void(Runtime&)>;

    explicit SceneManager(Runtime& runtime) : _runtime(runtime) {}

    void RegisterScene(int index, std::string name, Builder builder);
    // False (and logged) when no scene has that index.
    bool LoadScene(int index);
    int activeSceneIndex() const { return _active; }
    std::string activeSceneName() const;

    // --- runtime side
    void LoadPendingScene();
    bool loadPending() const { return _pending >= 0; }

private:
    struct Scene {
        std::string name;
        Builder builder;
    };
    void Load(int index);

    Runtime& _runtime;
    std::map<int, Scene> _scenes;
    int _active = -1;
    int _pending = -1;
};

} // namespace Engine
