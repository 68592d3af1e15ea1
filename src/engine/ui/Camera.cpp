/*
 * Keeps the current runtime's enabled cameras in a list and checks lens settings before storing
 * them. Enabling appends and disabling removes, so main() returns the one enabled longest, and a
 * camera switched off and on again goes to the back.
 */
#include "engine/ui/Camera.h"

#include "engine/Logger.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
struct EnabledCameras {
    std::vector<Camera*> list;
};
} // namespace

std::vector<Camera*>& Camera::Enabled() { return Runtime::Current().services().Get<EnabledCameras>().list; }

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::main()
{
    const EnabledCameras* cameras = Runtime::FindCurrent<EnabledCameras>();
    return cameras && !cameras->list.empty() ? cameras->list.front() : nullptr;
}

void Camera::SetOrthographicSize(float size)
{
    // NaN and infinity are refused along with zero and negatives, and the old size stays.
    if (!(std::isfinite(size) && size > 0.0f)) {
        Logger::Warning("Camera: orthographic size must be positive; keeping " + std::to_string(_orthographicSize));
        return;
    }
    _orthographicSize = size;
}

void Camera::SetFieldOfView(float degrees)
{
    if (!(std::isfinite(degrees) && degrees > 0.0f && degrees < 180.0f)) {
        Logger::Warning("Camera: field of view must be between 0 and 180 degrees; keeping " + std::to_string(_fieldOfView));
        return;
    }
    _fieldOfView = degrees;
}

float Camera::aspect() const
{
    const Screen& screen = Runtime::Current().screen();
    // Cast before dividing, since whole-number division would turn 1080 by 1920 into 0 instead of
    // 0.5625.
    return static_cast<float>(screen.width()) / static_cast<float>(screen.height());
}

} // namespace Engine
