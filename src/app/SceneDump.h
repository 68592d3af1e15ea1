#pragma once

#include "engine/Runtime.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>

// The scene tree as JSON for the headless driver: per object its name,
// active flag, bounds on screen (pixels from the top left: x, y, w, h) and children.
class SceneDump {
public:
    using ToScreen = std::function<Engine::Vector2(Engine::Vector2 world)>;

    static nlohmann::json Tree(const Engine::Runtime& runtime, const ToScreen& toScreen);
    static nlohmann::json Object(const Engine::SceneObject& object, const ToScreen& toScreen);
};
