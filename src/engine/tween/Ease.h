#pragma once

namespace Engine {

// How a tween's progress maps to its value. Default is what a tween gets when
// none is named.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCirc,
    OutBack,
    InBack,
    InOutBack,
    Default = OutQuad,
};

// The eased value of progress t in [0, 1]; 0 maps to 0 and 1 to 1, the back
// eases overshoot in between.
float EaseValue(Ease ease, float t);

} // namespace Engine
