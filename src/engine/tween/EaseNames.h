#pragma once

#include "engine/tween/Ease.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {

// The eases by the names descriptions use ("InOutQuad").
const std::vector<std::pair<std::string, Ease>>& EaseNames();

} // namespace Engine
