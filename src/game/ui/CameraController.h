#pragma once

#include "engine/ComponentOf.h"

namespace Engine {
class Camera;
class ComponentRegistry;
} // namespace Engine

// Keeps a camera's view wide enough on narrow screens: the visible width of an
// orthographic camera, or the horizontal field of view of a perspective one,
// stays what it is at the reference aspect (9:16) on screens taller than that.
class CameraController : public Engine::ComponentOf<CameraController> {
public:
    static constexpr float kFieldOfViewTweenTime = 0.3f;

    static void Register(Engine::ComponentRegistry& registry);

    float referenceAspect() const { return _referenceAspect; }
    // The screen is at least as wide, for its height, as the reference.
    bool wideScreen() const;

    void UpdateCamera();
    void SetDefaultFieldOfView(float fieldOfView, bool animated);

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    float ScreenAspect() const;
    float FieldOfViewForScreen() const;

    Engine::Camera* _camera = nullptr;
    float _referenceAspect = 0.5625f;
    int _screenWidth = 0;
    int _screenHeight = 0;
    float _defaultOrthographicSize = 5.0f;
    float _minWidth = 0.0f;
    float _defaultFieldOfView = 60.0f;
};
