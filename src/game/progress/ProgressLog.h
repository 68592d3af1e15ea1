#pragma once

#include "engine/Logger.h"

#include <string>
#include <string_view>

// Where the saves and the clock write their log lines.
namespace ProgressLog {

inline void Error(std::string_view message) { Engine::Logger::Error("[Error] " + std::string(message)); }

// Diagnostic trace lines ("[TimeManager] ...").
inline void Note(std::string_view message) { Engine::Logger::Warning(message); }

} // namespace ProgressLog
