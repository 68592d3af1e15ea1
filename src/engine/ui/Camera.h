#pragma once

#include "engine/Color.h"
#include "engine/ComponentOf.h"

#include <vector>

namespace Engine {

// The view onto the game's world: orthographic (`orthographicSize` is half
// the visible height in world units) or perspective (`fieldOfView` is the
// vertical angle in degrees). Canvases draw over it in screen space.
class Camera : public ComponentOf<Camera> {
public:
    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool value) { _orthographic = value; }
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size);
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    Color backgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    // Width over height of the screen.
    float aspect() const;

    // The current runtime's first enabled camera, or nullptr.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _orthographic = true;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    Color _background = Color::Black();

    // The current runtime's enabled cameras, in the order they were enabled.
    static std::vector<Camera*>& Enabled();
};

} // namespace Engine
