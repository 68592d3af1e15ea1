/*
 * Builds two JSON views of a running scene. Tree and Object walk the object hierarchy, whether or
 * not an object is drawn, while Layout starts from the draw list and reports only what shows. Both
 * leave the change of coordinates to the caller's `toScreen`, and sizes are copied from world
 * units, so that function may shift or flip but must not scale.
 */
#include "app/SceneDump.h"

#include "engine/Screen.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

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

namespace {
// A flip of the y axis swaps which corner is on top, so the smaller coordinate of each pair is
// taken. With y turned into 1170 - y, the world corners (10, 20) and (110, 70) become (10, 1150)
// and (110, 1100), giving [10, 1100, 100, 50].
nlohmann::json ScreenRect(const Engine::Rect& world, const SceneDump::ToScreen& toScreen)
{
    const Engine::Vector2 a = toScreen(world.min());
    const Engine::Vector2 b = toScreen(world.max());
    return {Round(std::min(a.x, b.x)), Round(std::min(a.y, b.y)), Round(world.width), Round(world.height)};
}

// The world bounds of a local rectangle under a transform.
Engine::Rect Bounds(const Engine::Matrix2D& matrix, const Engine::Rect& local)
{
    // All four corners are needed, since under a rotation any of them can be the outermost: a 10
    // by 4 rectangle turned by 90 degrees has bounds of 4 by 10.
    const Engine::Vector2 corners[] = {matrix.Apply(local.min()), matrix.Apply({local.xMax(), local.y}),
                                       matrix.Apply({local.x, local.yMax()}), matrix.Apply(local.max())};
    Engine::Vector2 low = corners[0], high = corners[0];
    for (const Engine::Vector2& p : corners) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return Engine::Rect::FromMinMax(low, high);
}
} // namespace

nlohmann::json SceneDump::Layout(Engine::Runtime& runtime, const ToScreen& toScreen)
{
    Engine::DrawList list;
    list.Build(runtime);
    nlohmann::json elements = nlohmann::json::array();
    for (const Engine::DrawEntry& entry : list.entries()) {
        if (entry.particles)
            continue; // the pieces fly outside the emitter's rectangle
        const Engine::Rect bounds = Bounds(entry.matrix, entry.rect);
        const Engine::Rect shown = entry.clipped ? Engine::Rect::Intersect(bounds, entry.clip) : bounds;
        // Nothing is left inside the mask, or the graphic has no area.
        if (shown.width <= 0.0f || shown.height <= 0.0f)
            continue;
        nlohmann::json element = {{"path", entry.object->Path()},
                                  {"rect", ScreenRect(shown, toScreen)},
                                  {"pointer", entry.raycastTarget},
                                  {"alpha", Round(entry.color.a)},
                                  {"color", entry.color.ToHex()}};
        // The key is present only when true, so readers must treat its absence as false. The text
        // keys below are likewise missing for anything without visible text.
        if (entry.image && entry.image->hasSprite())
            element["sprite"] = true;
        // Blank text (a masked clue letter's spaces) draws nothing to measure.
        const bool text = entry.label && entry.label->text().find_first_not_of(" \n") != std::string::npos;
        if (text) {
            // The length of (a, b) is the scale along the text and is not changed by rotation: 0.6
            // and 0.8 still give 1.
            const float scale = std::hypot(entry.matrix.a, entry.matrix.b);
            float widest = 0.0f;
            std::vector<std::string> colors;
            for (const Engine::TextLine& line : entry.label->lines()) {
                widest = std::max(widest, line.width);
                for (const Engine::TextRun& run : line.runs) {
                    const std::string color = Engine::Label::RunColor(run, entry.color).ToHex();
                    // Runs of spaces show no colour and are passed over. The rest are listed once
                    // each, in the order they first appear.
                    if (run.text.find_first_not_of(' ') != std::string::npos && std::find(colors.begin(), colors.end(), color) == colors.end())
                        colors.push_back(color);
                }
            }
            element["textWidth"] = Round(widest * scale);
            // Taken from the whole rectangle, not the masked part in "rect", so the text is
            // compared with the box it was laid out in.
            element["boxWidth"] = Round(entry.rect.width * scale);
            element["font"] = entry.label->font();
            element["textColors"] = colors;
        }
        elements.push_back(std::move(element));
    }
    const Engine::Screen& screen = runtime.screen();
    return {{"screen", {screen.width(), screen.height()}},
            {"safeArea", ScreenRect(screen.safeArea(), toScreen)},
            {"elements", std::move(elements)}};
}

nlohmann::json SceneDump::Object(const Engine::SceneObject& object, const ToScreen& toScreen)
{
    // Inactive objects are included, with "active" false when the object or a parent is switched
    // off.
    const Engine::Rect bounds = object.rectTransform().WorldBounds();
    const Engine::Vector2 a = toScreen(bounds.min());
    const Engine::Vector2 b = toScreen(bounds.max());
    nlohmann::json node = {
        {"name", object.name()},
        {"active", object.activeInHierarchy()},
        {"rect", {Round(std::min(a.x, b.x)), Round(std::min(a.y, b.y)), Round(bounds.width), Round(bounds.height)}},
    };
    // A leaf has no "children" key rather than an empty array.
    if (object.childCount() > 0) {
        nlohmann::json children = nlohmann::json::array();
        for (const auto& child : object.children())
            children.push_back(Object(*child, toScreen));
        node["children"] = std::move(children);
    }
    return node;
}
