#pragma once

#include "engine/Color.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// One named value of a theme record: a colour, a size, a font name or a switch.
using ThemeValue = std::variant<bool, float, std::string, Color>;

// Looks a field of one theme record up by name; nullopt when it has none.
using ThemeLookup = std::function<std::optional<ThemeValue>(std::string_view field)>;

} // namespace Engine
