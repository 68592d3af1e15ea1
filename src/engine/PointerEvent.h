#pragma once

#include "engine/Vector2.h"

namespace Engine {

// A raw pointer sample from the front end, in world space (pixels, y up).
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Move;
    Vector2 position;
};

} // namespace Engine
