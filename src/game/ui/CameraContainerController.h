#pragma once

#include "engine/ComponentOf.h"
#include "engine/Rect.h"

namespace Engine {
class Camera;
class ComponentRegistry;
} // namespace Engine

// On a camera's parent: shifts it up or down so the world view is centred in
// the safe area, above the banner's room.
class CameraContainerController : public Engine::ComponentOf<CameraContainerController> {
public:
    static void Register(Engine::ComponentRegistry& registry);

    // Pixels of banner at the bottom of the screen.
    void SetBannerSize(float pixels);
    // Where the container sits on the world's up axis.
    float containerY() const;

    void Awake() override;
    void FixedUpdate() override;

private:
    void Recompute();

    Engine::Camera* _camera = nullptr;
    Engine::Rect _screenSafeRect;
    float _cameraSize = 0.0f;
    float _bannerSize = 0.0f;
};
