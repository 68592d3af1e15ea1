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
    // What a layout check needs: the screen and its safe area, and every graphic
    // drawn, back to front, with the part of it that shows (inside its masks),
    // whether it takes the pointer, its colour as drawn (fades applied) and whether
    // it is a picture, and for a label its font, the colours its text is drawn in and
    // the width of its widest line beside its box's (all in pixels from the top left).
    static nlohmann::json Layout(Engine::Runtime& runtime, const ToScreen& toScreen);
};
