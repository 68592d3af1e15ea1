/*
 * Hands messages to the engine's logger, with errors prefixed and warnings unchanged.
 */
#include "game/ui/log/Log.h"

#include "engine/Logger.h"

#include <string>

void Log::Error(std::string_view message) { Engine::Logger::Error("[Error] " + std::string(message)); }

void Log::Warning(std::string_view message) { Engine::Logger::Warning(message); }
