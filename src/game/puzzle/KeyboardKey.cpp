/*
 * Keeps one key's look in step with its state. UpdateValue sets the text of the labels and derives
 * the key type, which Activate later uses to pick the pressed-look graphic. Disable and Highlight
 * store a flag and leave the repainting to ApplyColors, which weighs both flags together. Null
 * labels, graphics and background are skipped.
 */
#include "game/puzzle/KeyboardKey.h"

#include "engine/SceneObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <cstddef>

void KeyboardKey::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<KeyboardKey>("KeyboardKey")
        .Reference("background", &KeyboardKey::_imgBackground)
        .References("labels", &KeyboardKey::_lblValues)
        .References("activeContents", &KeyboardKey::_activeContents)
        .Value<std::vector<Engine::Color>>("bgColors", [](KeyboardKey& self, const std::vector<Engine::Color>& colors) {
            self._bgColors = colors;
        })
        .Value<std::vector<Engine::Color>>("labelColors", [](KeyboardKey& self, const std::vector<Engine::Color>& colors) {
            self._labelColors = colors;
        });
}

void KeyboardKey::Awake()
{
    ApplyColors();
    Activate(false);
}

void KeyboardKey::UpdateWidth(float value)
{
    rectTransform().SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, value);
}

std::string KeyboardKey::keyValue() const
{
    return _lblValues.empty() || !_lblValues.front() ? std::string() : _lblValues.front()->text();
}

void KeyboardKey::UpdateValue(const std::string& value)
{
    for (Engine::Label* label : _lblValues)
        if (label)
            label->SetText(value);
    // "Q" gives index 1 and "P" index 2. A graphic already showing is left alone until the next
    // Activate.
    _type = value == "Q" ? KeyboardKeyType::First : value == "P" ? KeyboardKeyType::Last : KeyboardKeyType::Default;
}

void KeyboardKey::Activate(bool value)
{
    // Entries of the other types are switched off in the same pass, so no separate reset is needed
    // when the type has changed.
    for (std::size_t t = 0; t < _activeContents.size(); ++t)
        if (_activeContents[t])
            _activeContents[t]->gameObject().SetActive(value && t == static_cast<std::size_t>(_type));
}

bool KeyboardKey::activated() const
{
    for (const Engine::Graphic* content : _activeContents)
        if (content && content->gameObject().activeSelf())
            return true;
    return false;
}

void KeyboardKey::Disable(bool value)
{
    _disabled = value;
    ApplyColors();
}

void KeyboardKey::Highlight(bool value)
{
    _highlighted = value;
    ApplyColors();
}

void KeyboardKey::ApplyColors()
{
    // Disabled wins over highlighted: with both flags set the label takes colour 2. A colour list
    // too short for the index leaves the present colour.
    const std::size_t labelIndex = _disabled ? 2 : _highlighted ? 1 : 0;
    if (labelIndex < _labelColors.size())
        for (Engine::Label* label : _lblValues)
            if (label)
                label->SetColor(_labelColors[labelIndex]);
    const std::size_t bgIndex = _disabled ? 1 : 0;
    if (_imgBackground && bgIndex < _bgColors.size())
        _imgBackground->SetColor(_bgColors[bgIndex]);
}

