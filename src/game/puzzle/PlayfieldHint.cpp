#include "game/puzzle/PlayfieldHint.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/puzzle/PuzzleClue.h"

#include <algorithm>

namespace {
constexpr float kRowCluePadding = 16.0f; // kept free at both ends of a row clue
}

void PlayfieldHint::Register(Engine::ComponentRegistry& registry)
{
    using Engine::Color;
    registry.Add<PlayfieldHint>("PlayfieldHint")
        .Enum<Axis>("axis", [](PlayfieldHint& self, Axis axis) { self._parts.axis = axis; },
                    {{"Column", Axis::Column}, {"Row", Axis::Row}})
        .Reference("background", &PlayfieldHint::_parts, &PlayfieldHint::Parts::background)
        .Reference("letter", &PlayfieldHint::_parts, &PlayfieldHint::Parts::letter)
        .Value<Color>("colors.normal", [](PlayfieldHint& self, Color color) { self._parts.bgColors[0] = color; })
        .Value<Color>("colors.highlighted", [](PlayfieldHint& self, Color color) { self._parts.bgColors[1] = color; })
        .Value<Color>("letters.needed", [](PlayfieldHint& self, Color color) { self._parts.labelColors[0] = color; })
        .Value<Color>("letters.finished", [](PlayfieldHint& self, Color color) { self._parts.labelColors[1] = color; })
        .Value<Color>("letters.finishedHighlighted",
                      [](PlayfieldHint& self, Color color) { self._parts.labelColors[2] = color; })
        .Value<float>("letterStep", [](PlayfieldHint& self, float step) { self._parts.letterStep = step; })
        .Value<float>("letterPadding", [](PlayfieldHint& self, float padding) { self._parts.letterPadding = padding; })
        .Value<float>("fontSize", [](PlayfieldHint& self, float size) { self._parts.fontSize = size; });
}

Engine::SceneObject* PlayfieldHint::HiddenMarker(const Engine::Label& label)
{
    return label.gameObject().childCount() > 0 ? label.gameObject().GetChild(0) : nullptr;
}

void PlayfieldHint::InitializeWithWidth(float width)
{
    if (_parts.letter)
        if (Engine::SceneObject* marker = HiddenMarker(*_parts.letter))
            marker->SetActive(false);
    Engine::RectTransform& transform = rectTransform();
    transform.SetSizeDelta({width, transform.sizeDelta().y});
}

void PlayfieldHint::InitializeWithHeight(float height)
{
    if (_parts.letter)
        if (Engine::SceneObject* marker = HiddenMarker(*_parts.letter))
            marker->SetActive(false);
    Engine::RectTransform& transform = rectTransform();
    transform.SetSizeDelta({transform.sizeDelta().x, height});
}

void PlayfieldHint::AddLetter(std::string_view letter)
{
    if (!_parts.letter)
        return;
    const auto known = std::find_if(_letters.begin(), _letters.end(), [&](const auto& entry) { return entry.first == letter; });
    if (known != _letters.end())
        return;
    Engine::Label* label = _parts.letter;
    if (!_letters.empty())
        label = &Engine::TemplateLibrary::Current().Instantiate(*_parts.letter, _parts.letter->gameObject().parent());
    label->SetText(std::string(letter));
    _letters.emplace_back(std::string(letter), label);
    FitLetters();
}

void PlayfieldHint::FitLetters()
{
    const Engine::Vector2 size = rectTransform().sizeDelta();
    const float count = static_cast<float>(std::max<std::size_t>(_letters.size(), 1));
    Engine::Vector2 letterSize{size.x, _parts.letterStep};
    float fontSize = _parts.fontSize;
    if (_parts.axis == Axis::Row) {
        // A long row shares the clue's width; its letters shrink to fit.
        const float step = std::min(_parts.letterStep, (size.x - 2.0f * kRowCluePadding) / count);
        letterSize = {step, size.y};
        fontSize = std::min(_parts.fontSize, step * 1.3f);
    }
    for (auto& [letter, label] : _letters) {
        label->rectTransform().SetSizeDelta(letterSize);
        label->SetFontSize(fontSize);
    }
    PlaceLetters();
}

void PlayfieldHint::PlaceLetters()
{
    const std::size_t count = _letters.size();
    for (std::size_t position = 0; position < count; ++position) {
        // Letters the order does not name yet keep the order they were added in.
        const std::size_t added = position < _order.size() ? static_cast<std::size_t>(_order[position]) : position;
        if (added >= count)
            continue;
        Engine::RectTransform& label = _letters[added].second->rectTransform();
        const float p = static_cast<float>(position);
        const float last = static_cast<float>(count) - 1.0f;
        // Column clues read top to bottom, stacked on the clue's foot; row clues left to right.
        if (_parts.axis == Axis::Column)
            label.SetAnchoredPosition({0.0f, _parts.letterPadding + _parts.letterStep * (last - p + 0.5f)});
        else
            label.SetAnchoredPosition({label.sizeDelta().x * (p - last / 2.0f), 0.0f});
    }
}

void PlayfieldHint::Apply(const PuzzleClue& clue)
{
    _highlighted = clue.highlighted();
    if (_parts.background)
        _parts.background->SetColor(_parts.bgColors[_highlighted ? 1 : 0]);
    const auto& entries = clue.letters();
    const std::size_t count = std::min(entries.size(), _letters.size());
    for (std::size_t k = 0; k < count; ++k) {
        Engine::Label& label = *_letters[k].second;
        label.SetText(entries[k].label);
        Engine::Color color = _parts.labelColors[static_cast<int>(entries[k].color)];
        // A letter fading in keeps its fade.
        if (Engine::Tweens::IsTweening(&label))
            color.a = label.alpha();
        label.SetColor(color);
        if (Engine::SceneObject* marker = HiddenMarker(label))
            marker->SetActive(entries[k].hidden);
    }
    if (_order != clue.displayOrder()) {
        _order = clue.displayOrder();
        PlaceLetters();
    }
}

void PlayfieldHint::AnimateAppear()
{
    if (auto* group = GetComponent<Engine::FadeGroup>())
        Engine::Tweens::Fade(*group, 1.0f, 0.2f).From(0.0f);
}

void PlayfieldHint::AnimateLetter(std::string_view letter)
{
    const auto entry = std::find_if(_letters.begin(), _letters.end(), [&](const auto& known) { return known.first == letter; });
    if (entry == _letters.end())
        return;
    _sequence.Kill();
    Engine::RectTransform& label = entry->second->rectTransform();
    _sequence = Engine::Tweens::CreateSequence();
    _sequence.AppendInterval(1.0f)
        .Append(Engine::Tweens::Scale(label, 1.5f, 0.1f))
        .Append(Engine::Tweens::Scale(label, 1.0f, 0.3f));
    _sequence.SetLoops(-1).SetTarget(this);
}

void PlayfieldHint::StopAnimations()
{
    _sequence.Kill();
    _sequence = {};
    for (auto& [letter, label] : _letters) {
        Engine::Tweens::Kill(&label->rectTransform());
        label->rectTransform().SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
    }
}

void PlayfieldHint::UpdateTutorLettersVisibility(std::string_view letters, bool showOnlyOneLetter)
{
    bool oneShown = false;
    for (auto& [letter, label] : _letters) {
        bool shown = letters.find(letter) != std::string_view::npos;
        if (showOnlyOneLetter) {
            shown = shown && !oneShown;
            oneShown = oneShown || shown;
        }
        Engine::SceneObject& object = label->gameObject();
        if (!shown) {
            object.SetActive(false);
            continue;
        }
        if (object.activeSelf())
            continue;
        object.SetActive(true);
        Engine::Tweens::Kill(label);
        Engine::Tweens::Fade(*label, 1.0f, 0.8f).From(0.0f);
    }
}

std::vector<const Engine::Label*> PlayfieldHint::GetHiddenLetters() const
{
    std::vector<const Engine::Label*> hidden;
    for (const auto& [letter, label] : _letters)
        if (const Engine::SceneObject* marker = HiddenMarker(*label); marker && marker->activeSelf())
            hidden.push_back(label);
    return hidden;
}
