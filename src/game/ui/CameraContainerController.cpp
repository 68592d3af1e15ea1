/*
 * Moves the camera's container vertically to suit the safe area and the banner. The safe area is
 * read once, in Awake, while a new banner size or a change in the camera's orthographic size
 * repeats the calculation.
 */
#include "game/ui/CameraContainerController.h"

#include "engine/RectTransform.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Camera.h"
#include "game/device/DeviceInfo.h"

#include <cmath>

void CameraContainerController::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<CameraContainerController>("CameraContainerController")
        .Reference("camera", &CameraContainerController::_camera);
}

void CameraContainerController::SetBannerSize(float pixels)
{
    _bannerSize = pixels;
    Recompute();
}

float CameraContainerController::containerY() const { return rectTransform().localPosition().y; }

void CameraContainerController::Awake()
{
    _screenSafeRect = DeviceInfo::screenSafeRect();
    _cameraSize = _camera ? _camera->orthographicSize() : 0.0f;
    Recompute();
}

void CameraContainerController::FixedUpdate()
{
    Sleep(); // the camera's size changes in frames that run anyway
    if (!_camera || std::abs(_camera->orthographicSize() - _cameraSize) <= 0.001f)
        return;
    _cameraSize = _camera->orthographicSize();
    Recompute();
}

void CameraContainerController::Recompute()
{
    const float screenHeight = DeviceInfo::screenSize().y;
    const float banner = screenHeight > 0.0f ? _bannerSize / screenHeight : 0.0f;
    const float s = _cameraSize;
    const float y = _screenSafeRect.y;
    const float h = _screenSafeRect.height;
    // The orthographic size is half the view's height, so `2 * s` turns screen fractions into
    // world units. With size 5, a full-screen safe area and a banner a tenth of the screen high,
    // the offset is (0 - 10 * 0.1) * 0.5 = -0.5.
    const float offset = (2.0f * s * y - 2.0f * s * (1.0f - y - h + banner)) * 0.5f;
    Engine::RectTransform& transform = rectTransform();
    transform.SetLocalPosition({transform.localPosition().x, offset});
}
