#pragma once

#include "engine/ComponentOf.h"
#include "engine/Event.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace Engine {
class ComponentRegistry;
class Image;
class Runtime;
} // namespace Engine

// The splash of the start scene (scene 0, which holds nothing else) and of the
// main scene (scene 1). Both start the game manager; the first fills the
// progress to 0.3 and moves to the main scene once the ads manager has
// finished initialising, the second fills it to 1, has the game pick its first
// screen, fades out and tells the game manager it has finished.
class SplashScreenController : public Engine::ComponentOf<SplashScreenController> {
public:
    static constexpr int kStartScene = 0;
    static constexpr int kMainScene = 1;
    static constexpr float kMaskFadeTime = 0.2f;

    static constexpr const char* kTemplate = "Splash";
    // The main scene also holds the world camera.
    static constexpr const char* kCameraTemplate = "MainCamera";

    static void Register(Engine::ComponentRegistry& registry);
    // The game's two scenes, each a splash from the template; `onStartScene`
    // runs once the start scene is built (the front end starts its services there),
    // `onCannotStart` when a splash cannot be built (logged), and the game with it.
    static void RegisterScenes(Engine::Runtime& runtime, std::function<void()> onStartScene, std::function<void()> onCannotStart);

    bool startScene() const { return _startScene; }
    void SetStartScene(bool value) { _startScene = value; }
    float progress() const;

    void Start() override;
    void Update() override;

private:
    void SetProgress(float value);
    // A linear fill to `value` over `duration` seconds.
    Engine::Tween FillTo(float value, float duration);

    bool _startScene = true;
    Engine::Image* _background = nullptr;
    Engine::Image* _content = nullptr;
    Engine::Image* _mask = nullptr;
    Engine::Image* _progressBar = nullptr;
    bool _loadMainScene = false;
};
