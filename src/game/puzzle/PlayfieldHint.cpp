/*
 * Builds, sizes and places the letter labels of one clue. AddLetter fixes the order of the labels,
 * and Apply pairs them by index with the rule clue's letters to set text, colour and mask. A new
 * letter or font size goes through FitLetters, which sizes the labels and then has PlaceLetters
 * position them; a new display order needs only PlaceLetters. The clue's own size should be set
 * before letters are added, since column labels take their width from it.
 */
#include "game/puzzle/PlayfieldHint.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/puzzle/BoardLayout.h"
#include "game/puzzle/BoardTheme.h"
#include "game/puzzle/model/PuzzleClue.h"
#include "game/ui/ReducedMotion.h"

#include <algorithm>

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
        .Value<float>("letterPadding", [](PlayfieldHint& self, float padding) { self._parts.letterPadding = padding; })
        .Value<float>("fontSize", [](PlayfieldHint& self, float size) { self._parts.fontSize = size; });
}

// The marker is found by position, so it must stay the label's first child. A label without
// children gives null, which callers check for.
Engine::SceneObject* PlayfieldHint::HiddenMarker(const Engine::Label& label)
{
    return label.gameObject().childCount() > 0 ? label.gameObject().GetChild(0) : nullptr;
}

void PlayfieldHint::InitializeWithWidth(float width)
{
    // The first letter starts unmasked; Apply shows the marker once the rule clue says so.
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
    // Compared with the letter as it was added, not with the label's text, which Apply may
    // replace. Adding A, B, A leaves two labels.
    const auto known = std::find_if(_letters.begin(), _letters.end(), [&](const auto& entry) { return entry.first == letter; });
    if (known != _letters.end())
        return;
    Engine::Label* label = _parts.letter;
    // The first letter uses the template label itself; later ones are copies under the same
    // parent.
    if (!_letters.empty())
        label = &Engine::TemplateLibrary::Current().Instantiate(*_parts.letter, _parts.letter->gameObject().parent());
    label->SetText(std::string(letter));
    _letters.emplace_back(std::string(letter), label);
    FitLetters();
}

void PlayfieldHint::SetLetterLayout(float fontSize, int lines)
{
    _fontSize = fontSize;
    _lines = std::max(lines, 1);
    FitLetters();
}

float PlayfieldHint::LetterWidth(const std::string& letter, float fontSize) const
{
    return _parts.letter ? Engine::Runtime::Current().fontMetrics().MeasureWidth(_parts.letter->font(), letter, fontSize) : 0.0f;
}

std::vector<float> PlayfieldHint::LetterEms() const
{
    std::vector<float> ems;
    // Measured at the template's size and divided by it, so a letter 18 wide at size 24 counts as
    // 0.75 em. Without a template size, 1 avoids dividing by zero.
    const float size = _parts.fontSize > 0.0f ? _parts.fontSize : 1.0f;
    for (std::size_t position = 0; position < _letters.size(); ++position) {
        // The order maps a shown position to an added index: with {2, 0, 1} the third letter added
        // comes first. An index outside the letters is skipped below.
        const std::size_t added = position < _order.size() ? static_cast<std::size_t>(_order[position]) : position;
        if (added < _letters.size())
            ems.push_back(LetterWidth(_letters[added].first, size) / size);
    }
    return ems;
}

void PlayfieldHint::FitLetters()
{
    const BoardTheme& theme = BoardTheme::Instance();
    const Engine::Vector2 size = rectTransform().sizeDelta();
    // The board's size wins once it is above zero; until then the template's applies.
    const float fontSize = _fontSize > 0.0f ? _fontSize : _parts.fontSize;
    // The hidden marker was drawn for the template's size.
    const float markerScale = _parts.fontSize > 0.0f ? fontSize / _parts.fontSize : 1.0f;
    for (auto& [letter, label] : _letters) {
        label->SetFontSize(fontSize);
        // A column label is as wide as the clue and one step high. A row label is as wide as its
        // stored letter plus the gap, so a mask does not change the spacing.
        if (_parts.axis == Axis::Column)
            label->rectTransform().SetSizeDelta({size.x, fontSize * theme.clueColumnStep});
        else
            label->rectTransform().SetSizeDelta({LetterWidth(letter, fontSize) + fontSize * theme.clueLetterGap, fontSize * theme.clueLineStep});
        if (Engine::SceneObject* marker = HiddenMarker(*label))
            marker->rectTransform().SetLocalScale(Engine::Vector3{markerScale, markerScale, 1.0f});
    }
    // Comes last because placing reads the label sizes set above.
    PlaceLetters();
}

void PlayfieldHint::PlaceLetters()
{
    const std::size_t count = _letters.size();
    // The labels in the order shown; letters the order does not name yet keep the order they were added in.
    std::vector<Engine::RectTransform*> shown;
    for (std::size_t position = 0; position < count; ++position) {
        const std::size_t added = position < _order.size() ? static_cast<std::size_t>(_order[position]) : position;
        if (added < count)
            shown.push_back(&_letters[added].second->rectTransform());
    }
    if (_parts.axis == Axis::Column) {
        // Read top to bottom, stacked on the clue's foot.
        const float last = static_cast<float>(shown.size()) - 1.0f;
        // With three labels 20 high and a padding of 4, the heights are 54, 34 and 14: the first
        // letter shown is highest, and the last sits half a label above the padding.
        for (std::size_t p = 0; p < shown.size(); ++p)
            shown[p]->SetAnchoredPosition({0.0f, _parts.letterPadding + shown[p]->sizeDelta().y * (last - static_cast<float>(p) + 0.5f)});
        return;
    }
    // Left to right, each line centred, the lines centred on the clue's middle.
    std::vector<float> widths;
    for (const Engine::RectTransform* label : shown)
        widths.push_back(label->sizeDelta().x);
    // Each entry is the number of labels on one line. The gap is already part of the widths.
    const std::vector<int> lines = BoardLayout::SplitLines(widths, _lines, 0.0f);
    std::size_t next = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const std::size_t end = next + static_cast<std::size_t>(lines[line]);
        float lineWidth = 0.0f;
        for (std::size_t k = next; k < end; ++k)
            lineWidth += widths[k];
        const float pitch = shown.empty() ? 0.0f : shown.front()->sizeDelta().y;
        // Two lines with a pitch of 30 land at 15 and -15; a single line lands at 0.
        const float y = pitch * ((static_cast<float>(lines.size()) - 1.0f) / 2.0f - static_cast<float>(line));
        // Widths 10, 20 and 30 start at -30 and put the label centres at -25, -10 and 15.
        float x = -lineWidth / 2.0f;
        for (std::size_t k = next; k < end; ++k) {
            shown[k]->SetAnchoredPosition({x + widths[k] / 2.0f, y});
            x += widths[k];
        }
        next = end;
    }
}

void PlayfieldHint::Apply(const PuzzleClue& clue)
{
    _highlighted = clue.highlighted();
    if (_parts.background)
        _parts.background->SetColor(_parts.bgColors[_highlighted ? 1 : 0]);
    const auto& entries = clue.letters();
    // Pairing is by index, so letters must have been added in the rule clue's order. Extras on
    // either side are left alone.
    const std::size_t count = std::min(entries.size(), _letters.size());
    for (std::size_t k = 0; k < count; ++k) {
        Engine::Label& label = *_letters[k].second;
        label.SetText(entries[k].label);
        // The rule colour is used directly as an index, so its values must match the order of
        // labelColors.
        Engine::Color color = _parts.labelColors[static_cast<int>(entries[k].color)];
        // A letter fading in keeps its fade.
        if (Engine::Tweens::IsTweening(&label))
            color.a = label.alpha();
        label.SetColor(color);
        if (Engine::SceneObject* marker = HiddenMarker(label))
            marker->SetActive(entries[k].hidden);
    }
    // Sizes do not depend on the order, so the labels are moved only when it has changed.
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
    // One sequence serves the whole clue, so a new pulse replaces the one before it.
    _sequence.Kill();
    Engine::RectTransform& label = entry->second->rectTransform();
    _sequence = Engine::Tweens::CreateSequence();
    // A cycle lasts 1.4 s: a wait of 1 s, 0.1 s growing and 0.3 s shrinking back.
    _sequence.AppendInterval(1.0f)
        .Append(Engine::Tweens::Scale(label, 1.5f, 0.1f))
        .Append(Engine::Tweens::Scale(label, 1.0f, 0.3f));
    _sequence.SetLoops(ReducedMotion::Loops()).SetTarget(this);
}

void PlayfieldHint::StopAnimations()
{
    _sequence.Kill();
    _sequence = {};
    for (auto& [letter, label] : _letters) {
        Engine::Tweens::Kill(&label->rectTransform());
        // A pulse stopped midway would leave its letter enlarged, so every label returns to full
        // size.
        label->rectTransform().SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
    }
}

void PlayfieldHint::UpdateTutorLettersVisibility(std::string_view letters, bool showOnlyOneLetter)
{
    bool oneShown = false;
    for (auto& [letter, label] : _letters) {
        bool shown = letters.find(letter) != std::string_view::npos;
        if (showOnlyOneLetter) {
            // The first match goes by added order, not by the order in `letters`: with A added
            // before B, "BA" shows A.
            shown = shown && !oneShown;
            oneShown = oneShown || shown;
        }
        Engine::SceneObject& object = label->gameObject();
        if (!shown) {
            object.SetActive(false);
            continue;
        }
        // Letters already visible are skipped, so repeated calls do not restart their fade.
        if (object.activeSelf())
            continue;
        object.SetActive(true);
        Engine::Tweens::Kill(label);
        // The fade belongs to the label itself, which is how Apply notices it and keeps the
        // current alpha.
        Engine::Tweens::Fade(*label, 1.0f, 0.8f).From(0.0f);
    }
}

std::vector<const Engine::Label*> PlayfieldHint::GetHiddenLetters() const
{
    std::vector<const Engine::Label*> hidden;
    // The marker's own active state is the record of what is masked, so the result reflects the
    // last Apply.
    for (const auto& [letter, label] : _letters)
        if (const Engine::SceneObject* marker = HiddenMarker(*label); marker && marker->activeSelf())
            hidden.push_back(label);
    return hidden;
}
