#pragma once

// The look a ButtonExt shows; the value indexes its per-state looks.
enum class ButtonExtState { Normal = 0, Highlighted = 1, Disabled = 2 };
