#pragma once

#include "engine/Color.h"
#include "engine/ComponentOf.h"
#include "game/puzzle/KeyboardKeyType.h"

#include <string>
#include <vector>

namespace Engine {
class ComponentRegistry;
class Graphic;
class Image;
class Label;
} // namespace Engine

// One key of the on-screen keyboard. A disabled key is greyed and cannot be
// typed; a locked key cannot be typed either but looks unchanged.
class KeyboardKey : public Engine::ComponentOf<KeyboardKey> {
public:
    // Its parts (Templates/KeyboardKey.json): the background, every label
    // showing the letter (the first one is the key's value), one pressed-look
    // graphic per key type, background colours (enabled, disabled) and label
    // colours (normal, highlighted, disabled).
    static void Register(Engine::ComponentRegistry& registry);

    void UpdateWidth(float value);

    std::string keyValue() const;
    void UpdateValue(const std::string& value);

    void Activate(bool value);
    // Whether a pressed-look graphic is showing.
    bool activated() const;

    bool disabled() const { return _disabled; }
    void Disable(bool value);

    bool locked() const { return _locked; }
    void Lock(bool value) { _locked = value; }

    bool highlighted() const { return _highlighted; }
    void Highlight(bool value);

    // Neither disabled nor locked.
    bool typable() const { return !_disabled && !_locked; }
    KeyboardKeyType type() const { return _type; }
    Engine::Image* background() const { return _imgBackground; }
    const std::vector<Engine::Label*>& labels() const { return _lblValues; }

    void Awake() override;

private:
    void ApplyColors();

    Engine::Image* _imgBackground = nullptr;
    std::vector<Engine::Label*> _lblValues;
    std::vector<Engine::Graphic*> _activeContents;
    std::vector<Engine::Color> _bgColors;
    std::vector<Engine::Color> _labelColors;
    KeyboardKeyType _type = KeyboardKeyType::Default;
    bool _disabled = false;
    bool _locked = false;
    bool _highlighted = false;
};
