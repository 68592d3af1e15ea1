#pragma once

#include "engine/Color.h"
#include "engine/ComponentOf.h"

#include <functional>
#include <vector>

namespace Engine {
class ComponentRegistry;
class Image;
class RectTransform;
} // namespace Engine

// A progress ring drawn from 180 segments two degrees apart, copies of an
// authored segment: a container turned about the ring's centre whose first
// child is the image (a dot at the ring's radius). The filled arc shades from
// the head colour at its moving head back to the tail colour at its start.
// Above 1 the ring is full and turns with the fraction, so a second lap reads
// as motion rather than as nothing happening.
class CircleProgressBar : public Engine::ComponentOf<CircleProgressBar> {
public:
    static constexpr int _step = 2;   // degrees between segments
    static constexpr int kSegments = 180;
    static constexpr float kAnimationTime = 0.3f;

    static void Register(Engine::ComponentRegistry& registry);

    // The authored segment, which also marks the start; it stays where it is.
    Engine::RectTransform* circleContainer() const { return _circleContainer; }
    void SetCircleContainer(Engine::RectTransform* segment) { _circleContainer = segment; }
    // Entry 0 is the head colour, entry 1 the tail colour.
    const std::vector<Engine::Color>& colors() const { return _colors; }
    void SetColors(std::vector<Engine::Color> colors) { _colors = std::move(colors); }

    float value() const { return _value; }
    // At once, or over 0.3 s (out-quad) and then `onAnimationComplete`.
    void SetValue(float value, bool animated = false, std::function<void()> onAnimationComplete = {});
    // Redraws for `value`, unless it is within 0.0001 of the shown one.
    void UpdateProgressValue(float value);

    int circlesCount() const { return _circlesCount; }
    const std::vector<Engine::RectTransform*>& circleContainers() const { return _circleContainers; }
    Engine::RectTransform* circleContainerLast() const { return _circleContainerLast; }

    void Awake() override;

private:
    void Redraw();
    Engine::Color Head() const;
    Engine::Color Tail() const;
    static Engine::Image* SegmentImage(Engine::RectTransform& segment);

    Engine::RectTransform* _circleContainer = nullptr;
    std::vector<Engine::Color> _colors{Engine::Color::White(), Engine::Color::White()};
    float _value = 0.0f;
    int _circlesCount = 0;
    std::vector<Engine::RectTransform*> _circleContainers;
    Engine::RectTransform* _circleContainerLast = nullptr;
};
