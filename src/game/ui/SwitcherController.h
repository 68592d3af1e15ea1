#pragma once

#include "engine/Color.h"
#include "engine/ComponentOf.h"

#include <vector>

namespace Engine {
class ComponentRegistry;
class Image;
class RectTransform;
} // namespace Engine

class TextLocalizable;

// An on/off switch: a knob that slides between two mirrored spots, changing
// colour, while the "on" and "off" labels cross-fade. The knob's authored
// position sets its travel: on sits that far right of the centre, off as far
// left.
class SwitcherController : public Engine::ComponentOf<SwitcherController> {
public:
    static constexpr float kAnimationTime = 0.2f;

    static void Register(Engine::ComponentRegistry& registry);

    Engine::RectTransform* switcherTransform() const { return _switcherTransform; }
    void SetSwitcherTransform(Engine::RectTransform* knob) { _switcherTransform = knob; }
    Engine::Image* imgSwitcher() const { return _imgSwitcher; }
    void SetImgSwitcher(Engine::Image* knobImage) { _imgSwitcher = knobImage; }
    TextLocalizable* lblOn() const { return _lblOn; }
    void SetLblOn(TextLocalizable* label) { _lblOn = label; }
    TextLocalizable* lblOff() const { return _lblOff; }
    void SetLblOff(TextLocalizable* label) { _lblOff = label; }
    // Entry 0 is the knob's colour when on, entry 1 when off.
    const std::vector<Engine::Color>& colors() const { return _colors; }
    void SetColors(std::vector<Engine::Color> colors) { _colors = std::move(colors); }

    bool state() const { return _state; }
    // How far the knob sits from the centre; 0 until the first Switch.
    float switcherOffset() const { return _switcherOffset; }

    void Switch(bool value, bool animated);

private:
    Engine::Color ColorFor(bool on) const;

    Engine::RectTransform* _switcherTransform = nullptr;
    Engine::Image* _imgSwitcher = nullptr;
    TextLocalizable* _lblOn = nullptr;
    TextLocalizable* _lblOff = nullptr;
    std::vector<Engine::Color> _colors{Engine::Color::White(), Engine::Color::White()};
    bool _state = false;
    float _switcherOffset = 0.0f;
};
