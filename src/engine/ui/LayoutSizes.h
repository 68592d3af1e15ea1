#pragma once

namespace Engine {

// Minimum, preferred and flexible size along one axis; a negative value
// means "no opinion".
struct LayoutSizes {
    float min = -1.0f;
    float preferred = -1.0f;
    float flexible = -1.0f;
};

} // namespace Engine
