#include "game/puzzle/Keyboard.h"

#include "engine/CloneMap.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyRouter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/device/HapticController.h"
#include "game/puzzle/BoardTheme.h"
#include "game/puzzle/KeyboardKey.h"
#include "game/puzzle/KeyboardKeyStates.h"
#include "game/puzzle/KeyboardTheme.h"
#include "game/ui/ButtonExt.h"

#include <algorithm>

namespace {

// Whether the object is shown where a finger could reach it: active, with its
// centre on the screen (a keyboard slid out below the screen types nothing).
bool OnScreen(const Engine::Component& target)
{
    const Engine::SceneObject& object = target.gameObject();
    if (!object.activeInHierarchy())
        return false;
    const Engine::RectTransform& transform = object.rectTransform();
    const Engine::Vector2 centre = transform.TransformPoint(transform.rect().center());
    const Engine::Screen& screen = Engine::Runtime::Current().screen();
    return centre.x >= 0 && centre.y >= 0 && centre.x <= static_cast<float>(screen.width()) &&
           centre.y <= static_cast<float>(screen.height());
}

// The physical arrow goes where a click on its button would.
bool Reachable(const ButtonExt* button)
{
    return button && button->state() != ButtonExtState::Disabled && OnScreen(*button);
}

bool Contains(const std::vector<std::string>& list, std::string_view value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

void PlayLightHaptic()
{
    if (auto* haptics = HapticController::Instance())
        haptics->Play(Haptic::Light);
}

Engine::Image& AddRoundedImage(Engine::SceneObject& object, Engine::Color color, bool raycast)
{
    auto& image = object.AddComponent<Engine::Image>();
    image.SetShape(Engine::Image::Shape::RoundedRectangle);
    image.SetCornerRadius(BoardTheme::Instance().keyCornerRadius);
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    return image;
}

Engine::Label& AddLabel(Engine::SceneObject& object, float fontSize, Engine::Color color)
{
    auto& label = object.AddComponent<Engine::Label>();
    label.SetFont(BoardTheme::Instance().font);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

// The letter preview shown above a pressed key; `shift` moves it sideways so
// the keys at the ends of the top row keep theirs on the screen.
Engine::Image& AddPreview(Engine::SceneObject& key, int index, float shift)
{
    const BoardTheme& look = BoardTheme::Instance();
    const KeyboardTheme& sizes = KeyboardTheme::Instance();
    auto& preview = key.CreateChild("Preview " + std::to_string(index));
    auto& transform = preview.rectTransform();
    transform.SetAnchors({0, 0}, {1, 0});
    transform.SetPivot({0.5f, 0});
    transform.SetSizeDelta({2 * sizes.previewOverhang, sizes.keyHeight * sizes.previewHeightFactor});
    transform.SetAnchoredPosition({shift, 0});
    auto& image = AddRoundedImage(preview, look.keyPressed, false);
    auto& letter = preview.CreateChild("Label");
    letter.rectTransform().Stretch({0, sizes.keyHeight}, {0, 0});
    AddLabel(letter, sizes.previewFontSize, look.keyLabel);
    return image;
}

KeyboardKey& BuildKeyTemplate(Engine::SceneObject& keyboard)
{
    const BoardTheme& look = BoardTheme::Instance();
    const KeyboardTheme& sizes = KeyboardTheme::Instance();
    auto& object = keyboard.CreateChild("Key");
    object.rectTransform().Place({0.5f, 0.5f}, {sizes.keyHeight, sizes.keyHeight});

    auto& shadow = object.CreateChild("Shadow");
    shadow.rectTransform().Stretch({0, -sizes.keyShadowOffset}, {0, -sizes.keyShadowOffset});
    AddRoundedImage(shadow, look.keyShadow, false);

    auto& background = object.CreateChild("Background");
    background.rectTransform().Stretch();
    auto& bgImage = AddRoundedImage(background, look.keyBackground, true);

    auto& letter = object.CreateChild("Label");
    letter.rectTransform().Stretch();
    auto& label = AddLabel(letter, look.keyFontSize, look.keyLabel);

    // One preview per key type, in type order: Default, First, Last.
    std::vector<Engine::Graphic*> previews;
    std::vector<Engine::Label*> labels{&label};
    const float shifts[] = {0.0f, sizes.previewOverhang, -sizes.previewOverhang};
    for (int t = 0; t < 3; ++t) {
        auto& preview = AddPreview(object, t, shifts[t]);
        previews.push_back(&preview);
        labels.push_back(preview.gameObject().GetChild(0)->GetComponent<Engine::Label>());
    }

    auto& key = object.AddComponent<KeyboardKey>();
    key.Setup(&bgImage, std::move(labels), std::move(previews), {look.keyBackground, look.keyDisabledBackground},
              {look.keyLabel, look.keyLabelHighlighted, look.keyLabelDisabled});
    return key;
}

ButtonExt& BuildArrow(Engine::SceneObject& keyboard, const char* name, const char* glyph, bool left, float y)
{
    const BoardTheme& look = BoardTheme::Instance();
    const KeyboardTheme& sizes = KeyboardTheme::Instance();
    auto& object = keyboard.CreateChild(name);
    auto& transform = object.rectTransform();
    const float x = left ? 0.0f : 1.0f;
    transform.SetAnchors({x, 1}, {x, 1});
    transform.SetPivot({x, 1});
    transform.SetSizeDelta({sizes.arrowWidth, sizes.keyHeight});
    transform.SetAnchoredPosition({left ? sizes.sidePadding : -sizes.sidePadding, y});
    auto& image = AddRoundedImage(object, look.keyShadow, true);
    auto& glyphObject = object.CreateChild("Label");
    glyphObject.rectTransform().Stretch();
    auto& label = AddLabel(glyphObject, sizes.arrowFontSize, look.ink);

    auto& button = ButtonExt::AddTo(object);
    button.SetBackground(&image);
    button.SetMaskable({&image, &label});
    auto& states = button.states();
    states.normal.colors = {look.keyShadow, look.ink};
    states.highlighted.colors = {look.keyPressed, look.ink};
    states.disabled.colors = {look.keyShadow.WithAlpha(0.5f), look.mutedInk};
    button.UpdateState(ButtonExtState::Normal);
    label.SetText(glyph);
    return button;
}

} // namespace

Keyboard& Keyboard::Create(Engine::SceneObject& parent)
{
    const KeyboardTheme& theme = KeyboardTheme::Instance();
    const float rowStep = theme.keyHeight + theme.rowSpacing;
    const float height = theme.topPadding + 3 * theme.keyHeight + 2 * theme.rowSpacing + theme.bottomPadding;

    auto& object = parent.CreateChild("Keyboard");
    auto& transform = object.rectTransform();
    transform.SetAnchors({0, 0}, {1, 0});
    transform.SetPivot({0.5f, 1});
    transform.SetSizeDelta({0, height});
    transform.SetAnchoredPosition({0, height});
    // The panel is the touch surface: gaps between keys still belong to the keyboard.
    object.AddComponent<Engine::Image>().SetColor(BoardTheme::Instance().clueBackground);

    std::vector<Engine::RectTransform*> lines;
    for (int r = 0; r < 3; ++r) {
        auto& line = object.CreateChild("Line " + std::to_string(r + 1));
        auto& lineTransform = line.rectTransform();
        lineTransform.SetAnchors({0, 1}, {1, 1});
        lineTransform.SetPivot({0.5f, 1});
        lineTransform.SetSizeDelta({0, theme.keyHeight});
        lineTransform.SetAnchoredPosition({0, -(theme.topPadding + r * rowStep)});
        auto& group = line.AddComponent<Engine::HorizontalLayoutGroup>();
        group.SetSpacing(theme.keySpacing);
        group.SetChildAlignment(Engine::TextAnchor::MiddleCenter);
        group.SetChildControlSize(false, false);
        group.SetChildForceExpand(false, false);
        lines.push_back(&lineTransform);
    }

    KeyboardKey& keyTemplate = BuildKeyTemplate(object);
    const float arrowsY = -(theme.topPadding + 2 * rowStep);
    auto& left = BuildArrow(object, "BtnLeft", "\u25C0", true, arrowsY);
    auto& right = BuildArrow(object, "BtnRight", "\u25B6", false, arrowsY);

    auto& keyboard = object.AddComponent<Keyboard>();
    keyboard.SetParts(std::move(lines), &keyTemplate, &left, &right);
    return keyboard;
}

Keyboard::Keyboard(const Keyboard& other)
    : Engine::ComponentOf<Keyboard>(other), _lines(other._lines), _btnLeft(other._btnLeft), _btnRight(other._btnRight),
      _keyTemplate(other._keyTemplate)
{
}

void Keyboard::SetParts(std::vector<Engine::RectTransform*> lines, KeyboardKey* keyTemplate, ButtonExt* btnLeft,
                        ButtonExt* btnRight)
{
    _lines = std::move(lines);
    _keyTemplate = keyTemplate;
    _btnLeft = btnLeft;
    _btnRight = btnRight;
    ListenToArrows();
}

void Keyboard::ListenToArrows()
{
    if (!isActiveAndEnabled())
        return;
    if (Engine::Button* left = _btnLeft ? _btnLeft->button() : nullptr)
        left->onClick.Subscribe(*this, [this] { BtnLeftPressed(); });
    if (Engine::Button* right = _btnRight ? _btnRight->button() : nullptr)
        right->onClick.Subscribe(*this, [this] { BtnRightPressed(); });
}

void Keyboard::RemapReferences(const Engine::CloneMap& map)
{
    for (Engine::RectTransform*& line : _lines)
        line = map.Map(line);
    map.Remap(_keyTemplate);
    map.Remap(_btnLeft);
    map.Remap(_btnRight);
    // Button copies carry no listeners: the copy wires its own.
    ListenToArrows();
}

const Keyboard::Layout& Keyboard::CharactersForLocalization(KeyboardLocalization)
{
    return KeyboardKeyStates::CharactersEn();
}

Engine::RectTransform& Keyboard::transform() const { return rectTransform(); }

void Keyboard::Initialize(KeyboardLocalization localization, KeyCallback onKeyPressed, Callback onKeyLeftPressed,
                          Callback onKeyRightPressed)
{
    if (_initialized)
        return;
    _initialized = true;
    _characters = CharactersForLocalization(localization);
    _onKeyPressed = std::move(onKeyPressed);
    _onKeyLeftPressed = std::move(onKeyLeftPressed);
    _onKeyRightPressed = std::move(onKeyRightPressed);
    if (!_keyTemplate) {
        Engine::Logger::Error("[Keyboard] no key template, the keyboard stays empty");
        return;
    }

    std::size_t longest = 0;
    for (const auto& row : _characters)
        longest = std::max(longest, row.size());
    const float width = transform().rect().width;
    _keyTemplate->UpdateWidth((width - 30.0f) / static_cast<float>(std::max<std::size_t>(longest, 1)) - 18.0f);

    Engine::Runtime& runtime = Engine::Runtime::Current();
    for (std::size_t r = 0; r < _characters.size() && r < _lines.size(); ++r)
        for (const std::string& value : _characters[r]) {
            KeyboardKey& key = runtime.Instantiate(*_keyTemplate, &_lines[r]->gameObject());
            key.gameObject().SetName("Key " + value);
            key.UpdateValue(value);
            key.Activate(false);
            _keys[value] = &key;
        }
    _keyTemplate->gameObject().SetActive(false);
    for (ButtonExt* button : {_btnLeft, _btnRight})
        if (button)
            button->gameObject().SetActive(true);
}

Engine::Vector2 Keyboard::GetKeyPosition(std::string_view keyValue) const
{
    const KeyboardKey* key = GetKey(keyValue);
    return key ? key->rectTransform().position() : Engine::Vector2{};
}

KeyboardKey* Keyboard::GetKey(std::string_view keyValue) const
{
    const auto found = _keys.find(keyValue);
    return found == _keys.end() ? nullptr : found->second;
}

void Keyboard::LockAllKeysExcept(std::string_view keyValue)
{
    for (auto& [value, key] : _keys)
        key->Lock(value != keyValue);
    SetNavigationEnabled(false);
}

void Keyboard::UnlockAllKeys()
{
    for (auto& [value, key] : _keys)
        key->Lock(false);
    SetNavigationEnabled(true);
}

void Keyboard::DisableAllKeysExcept(std::string_view keyValue)
{
    for (auto& [value, key] : _keys)
        key->Disable(keyValue.find(value) == std::string_view::npos);
    SetNavigationEnabled(false);
}

void Keyboard::AddHighlightedKey(std::string_view keyValue, bool update)
{
    if (!Contains(_highlightedKeys, keyValue))
        _highlightedKeys.emplace_back(keyValue);
    if (update)
        UpdateKeys();
}

void Keyboard::RemoveHighlightedKey(std::string_view keyValue, bool update)
{
    std::erase(_highlightedKeys, keyValue);
    if (update)
        UpdateKeys();
}

void Keyboard::AddDisabledKey(std::string_view keyValue, bool update)
{
    if (!Contains(_disabledKeys, keyValue))
        _disabledKeys.emplace_back(keyValue);
    if (update)
        UpdateKeys();
}

void Keyboard::RemoveDisabledKey(std::string_view keyValue, bool update)
{
    std::erase(_disabledKeys, keyValue);
    if (update)
        UpdateKeys();
}

void Keyboard::ApplyKeyStates(const KeyboardKeyStates& states)
{
    _disabledKeys = states.disabledKeys();
    _highlightedKeys = states.highlightedKeys();
    UpdateKeys();
}

void Keyboard::UpdateKeys()
{
    for (auto& [value, key] : _keys)
        key->Disable(Contains(_disabledKeys, value));
}

std::vector<std::string> Keyboard::lockedKeys() const
{
    std::vector<std::string> locked;
    for (const auto& row : _characters)
        for (const std::string& value : row)
            if (const KeyboardKey* key = GetKey(value); key && key->locked())
                locked.push_back(value);
    return locked;
}

void Keyboard::ResetActiveInput()
{
    _keyActivated = nullptr;
    _pressed = false;
    for (auto& [value, key] : _keys)
        key->Activate(false);
}

KeyboardKey* Keyboard::TypableKeyOf(const Engine::SceneObject* object) const
{
    KeyboardKey* key = object ? object->GetComponentInParent<KeyboardKey>() : nullptr;
    return key && key->typable() && GetKey(key->keyValue()) == key ? key : nullptr;
}

KeyboardKey* Keyboard::FindTypableKeyAt(const Engine::PointerEventData& data) const
{
    // The topmost element is known already and is the key nearly always;
    // otherwise look through everything under the finger.
    if (KeyboardKey* key = TypableKeyOf(data.current))
        return key;
    auto* events = Engine::EventSystem::current();
    if (!events)
        return nullptr;
    for (const Engine::SceneObject* object : events->RaycastAll(data.position))
        if (KeyboardKey* key = TypableKeyOf(object))
            return key;
    return nullptr;
}

void Keyboard::OnPointerDown(const Engine::PointerEventData& data)
{
    ResetActiveInput();
    KeyboardKey* key = FindTypableKeyAt(data);
    if (!key)
        return;
    PlayLightHaptic();
    _keyActivated = key;
    _pressed = true;
    key->Activate(true);
}

void Keyboard::OnPointerMove(const Engine::PointerEventData& data)
{
    if (!_pressed)
        return;
    KeyboardKey* key = FindTypableKeyAt(data);
    if (key == _keyActivated)
        return;
    if (_keyActivated)
        _keyActivated->Activate(false);
    _keyActivated = key;
    if (key) {
        PlayLightHaptic();
        key->Activate(true);
    }
}

void Keyboard::OnPointerUp(const Engine::PointerEventData&)
{
    KeyboardKey* key = _pressed ? _keyActivated : nullptr;
    ResetActiveInput();
    if (key)
        TypeKey(*key);
}

void Keyboard::TypeKey(const KeyboardKey& key)
{
    // The key may have been disabled or locked since the finger found it.
    if (key.typable() && _onKeyPressed)
        _onKeyPressed(key.keyValue());
}

void Keyboard::TypePhysicalKey(std::string_view keyValue)
{
    KeyboardKey* key = GetKey(keyValue);
    if (key && OnScreen(*key))
        TypeKey(*key);
}

void Keyboard::OnEnable()
{
    Engine::KeyRouter::Of(Engine::Runtime::Current()).Listen(*this, [this](Engine::KeyCode code) { return OnKey(code); });
    ListenToArrows();
}

bool Keyboard::OnKey(Engine::KeyCode code)
{
    if (!_initialized)
        return false;
    if (code == Engine::KeyCode::LeftArrow) {
        if (Reachable(_btnLeft))
            BtnLeftPressed();
    } else if (code == Engine::KeyCode::RightArrow) {
        if (Reachable(_btnRight))
            BtnRightPressed();
    } else if (const char letter = Engine::LetterOfKey(code)) {
        TypePhysicalKey(std::string(1, letter));
    } else {
        return false;
    }
    return true;
}

void Keyboard::BtnLeftPressed()
{
    if (_onKeyLeftPressed)
        _onKeyLeftPressed();
}

void Keyboard::BtnRightPressed()
{
    if (_onKeyRightPressed)
        _onKeyRightPressed();
}

void Keyboard::EnableNavigationKeys() { SetNavigationEnabled(true); }

bool Keyboard::navigationKeysEnabled() const
{
    return _btnLeft && _btnRight && _btnLeft->state() != ButtonExtState::Disabled &&
           _btnRight->state() != ButtonExtState::Disabled;
}

void Keyboard::SetNavigationEnabled(bool enabled)
{
    for (ButtonExt* button : {_btnLeft, _btnRight})
        if (button)
            button->UpdateState(enabled ? ButtonExtState::Normal : ButtonExtState::Disabled);
}
