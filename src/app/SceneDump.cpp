#include "app/SceneDump.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {
// Rounded to a hundredth so dumps stay short and stable.
double Round(float value) { return std::round(value * 100.0) / 100.0; }
} // namespace

nlohmann::json SceneDump::Tree(const Engine::Runtime& runtime, const ToScreen& toScreen)
{
    nlohmann::json roots = nlohmann::json::array();
    for (const auto& root : runtime.roots())
        roots.push_back(Object(*root, toScreen));
    return roots;
}

nlohmann::json SceneDump::Object(const Engine::SceneObject& object, const ToScreen& toScreen)
{
    const Engine::Rect bounds = object.rectTransform().WorldBounds();
    const Engine::Vector2 a = toScreen(bounds.min());
    const Engine::Vector2 b = toScreen(bounds.max());
    nlohmann::json node = {
        {"name", object.name()},
        {"active", object.activeInHierarchy()},
        {"rect", {Round(std::min(a.x, b.x)), Round(std::min(a.y, b.y)), Round(bounds.width), Round(bounds.height)}},
    };
    if (object.childCount() > 0) {
        nlohmann::json children = nlohmann::json::array();
        for (const auto& child : object.children())
            children.push_back(Object(*child, toScreen));
        node["children"] = std::move(children);
    }
    return node;
}
