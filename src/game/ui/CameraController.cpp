/*
 * Fits a camera to the screen's shape. Awake records the camera's starting values as defaults, and
 * UpdateCamera derives the live value from those, not from the camera's current one, so repeated
 * updates do not compound. It runs on enabling and again when FixedUpdate sees a pixel size other
 * than the last one handled.
 */
#include "game/ui/CameraController.h"

#include "engine/Runtime.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"

#include <cmath>
#include <numbers>

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}

void CameraController::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<CameraController>("CameraController").Field("referenceAspect", &CameraController::_referenceAspect);
}

float CameraController::ScreenAspect() const
{
    const Engine::Screen& screen = Engine::Runtime::Current().screen();
    // With no height yet, the reference aspect stands in; wideScreen() is then true and the
    // defaults apply.
    return screen.height() > 0 ? static_cast<float>(screen.width()) / static_cast<float>(screen.height()) : _referenceAspect;
}

bool CameraController::wideScreen() const { return _referenceAspect <= ScreenAspect(); }

void CameraController::Awake()
{
    _camera = GetComponent<Engine::Camera>();
    if (!_camera)
        return;
    if (_camera->orthographic()) {
        _defaultOrthographicSize = _camera->orthographicSize();
        _minWidth = _defaultOrthographicSize * 2.0f * ScreenAspect();
    } else {
        _defaultFieldOfView = _camera->fieldOfView();
    }
}

void CameraController::OnEnable() { UpdateCamera(); }

void CameraController::FixedUpdate()
{
    Sleep(); // a resize runs a frame of its own
    const Engine::Screen& screen = Engine::Runtime::Current().screen();
    if (screen.width() != _screenWidth || screen.height() != _screenHeight)
        UpdateCamera();
}

float CameraController::FieldOfViewForScreen() const
{
    if (wideScreen())
        return _defaultFieldOfView;
    // Goes from the vertical half angle to the horizontal one at the reference aspect, then back
    // to vertical at the screen's. A default of 60 degrees at 0.5625 becomes about 71.6 on a
    // screen of aspect 0.45.
    const float halfWidth = std::atan(_referenceAspect * std::tan(_defaultFieldOfView / kDegrees / 2.0f));
    return 2.0f * std::atan(std::tan(halfWidth) / ScreenAspect()) * kDegrees;
}

void CameraController::UpdateCamera()
{
    const Engine::Screen& screen = Engine::Runtime::Current().screen();
    // Stored before the camera check, so FixedUpdate does not call again for the same size when
    // there is no camera.
    _screenWidth = screen.width();
    _screenHeight = screen.height();
    if (!_camera)
        return;
    if (_camera->orthographic())
        _camera->SetOrthographicSize(wideScreen() ? _defaultOrthographicSize : _minWidth * 0.5f / ScreenAspect());
    else
        _camera->SetFieldOfView(FieldOfViewForScreen());
}

void CameraController::SetDefaultFieldOfView(float fieldOfView, bool animated)
{
    if (!_camera || _camera->orthographic() || std::abs(fieldOfView - _defaultFieldOfView) < 0.001f)
        return;
    // Must be set first: FieldOfViewForScreen reads it in both branches.
    _defaultFieldOfView = fieldOfView;
    if (animated)
        Engine::Tweens::FieldOfView(*_camera, FieldOfViewForScreen(), kFieldOfViewTweenTime);
    else
        _camera->SetFieldOfView(FieldOfViewForScreen());
}
