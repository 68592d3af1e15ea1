/*
 * Builds the letter keys from a layout and turns touches and physical keys into calls to the
 * callbacks given to Initialize. A touch passes through down, move and up: the first two track the
 * active key in _keyActivated, and the last one hands it to TypeKey. Physical letters reach
 * TypeKey too, once their on-screen key proves to be on the screen. Locking and disabling are set
 * separately on the keys, and the disabled list is applied to them by UpdateKeys. The _keys map is
 * the lookup that nearly all of this relies on, and it is empty until Initialize has run.
 */
#include "game/puzzle/Keyboard.h"

#include "engine/Logger.h"
#include "engine/Runtime.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyRouter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/device/HapticController.h"
#include "game/puzzle/KeyboardKey.h"
#include "game/puzzle/model/KeyboardKeyStates.h"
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
    // The edges count as on the screen, but a centre at y = -40 does not, even if the top of the
    // element still shows.
    return centre.x >= 0 && centre.y >= 0 && centre.x <= static_cast<float>(screen.width()) &&
           centre.y <= static_cast<float>(screen.height());
}

// The physical arrow goes where a click on its button would.
bool Reachable(const ButtonExt* button)
{
    // A physical arrow calls the handler directly and bypasses the button, so the button's
    // disabled state has to be checked here.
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

} // namespace

void Keyboard::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<Keyboard>("Keyboard")
        .References("lines", &Keyboard::_lines)
        .TemplateProperty("keyTemplate", [](Keyboard& self, Engine::TemplateRef key) { self._keyTemplate = std::move(key); })
        .Reference("btnLeft", &Keyboard::_btnLeft)
        .Reference("btnRight", &Keyboard::_btnRight);
}

// A copy starts uninitialized, so it needs its own Initialize call before it has keys or answers
// the physical keyboard.
Keyboard::Keyboard(const Keyboard& other)
    : Engine::ComponentOf<Keyboard>(other), _lines(other._lines), _btnLeft(other._btnLeft), _btnRight(other._btnRight),
      _keyTemplate(other._keyTemplate)
{
}

void Keyboard::ListenToArrows()
{
    if (Engine::Button* left = _btnLeft ? _btnLeft->button() : nullptr)
        left->onClick.Subscribe(*this, [this] { BtnLeftPressed(); });
    if (Engine::Button* right = _btnRight ? _btnRight->button() : nullptr)
        right->onClick.Subscribe(*this, [this] { BtnRightPressed(); });
}

const Keyboard::Layout& Keyboard::CharactersForLocalization(KeyboardLocalization)
{
    // The argument is not consulted: each localization gets the English layout.
    return KeyboardKeyStates::CharactersEn();
}

Engine::RectTransform& Keyboard::transform() const { return rectTransform(); }

void Keyboard::Initialize(KeyboardLocalization localization, KeyCallback onKeyPressed, Callback onKeyLeftPressed,
                          Callback onKeyRightPressed)
{
    if (_initialized)
        return;
    // Set before the keys are made, so a failed build is not tried again and later calls cannot
    // replace the callbacks.
    _initialized = true;
    _characters = CharactersForLocalization(localization);
    _onKeyPressed = std::move(onKeyPressed);
    _onKeyLeftPressed = std::move(onKeyLeftPressed);
    _onKeyRightPressed = std::move(onKeyRightPressed);
    // KeyWidth measures the rows in _characters, so the layout has to be stored first.
    const float keyWidth = KeyWidth();

    // Rows and lines are paired by index; layout rows beyond the last line get no keys.
    for (std::size_t r = 0; r < _characters.size() && r < _lines.size(); ++r)
        for (const std::string& value : _characters[r]) {
            KeyboardKey* key = _keyTemplate.Instantiate<KeyboardKey>(&_lines[r]->gameObject());
            if (!key) {
                Engine::Logger::Error("[Keyboard] no key template, the keyboard stays empty");
                return;
            }
            key->gameObject().SetName("Key " + value);
            key->UpdateWidth(keyWidth);
            key->UpdateValue(value);
            key->Activate(false);
            // Values should be unique within a layout: a repeated one would leave only the later
            // key in the map, and TypableKeyOf refuses a key the map does not hold.
            _keys[value] = key;
        }
    for (ButtonExt* button : {_btnLeft, _btnRight})
        if (button)
            button->gameObject().SetActive(true);
}

float Keyboard::KeyWidth() const
{
    std::size_t longest = 0;
    for (const auto& row : _characters)
        longest = std::max(longest, row.size());
    // The longest row sets one width for the whole keyboard: 1080 wide with 10 keys gives (1080 -
    // 30) / 10 - 18 = 87. The lower bound of 1 avoids dividing by zero when the layout is empty.
    return (transform().rect().width - 30.0f) / static_cast<float>(std::max<std::size_t>(longest, 1)) - 18.0f;
}

void Keyboard::LayOut()
{
    const float keyWidth = KeyWidth();
    for (auto& [value, key] : _keys)
        key->UpdateWidth(keyWidth);
    // Rebuilt after the widths have changed, so that the lines place the keys by their new sizes.
    for (Engine::RectTransform* line : _lines)
        Engine::LayoutRebuilder::ForceRebuild(*line);
}

Engine::Vector2 Keyboard::GetKeyPosition(std::string_view keyValue) const
{
    const KeyboardKey* key = GetKey(keyValue);
    return key ? key->rectTransform().position() : Engine::Vector2{};
}

KeyboardKey* Keyboard::GetKey(std::string_view keyValue) const
{
    // The map's transparent comparison lets a string_view be looked up without building a string.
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
    // The argument is a set of allowed letters: "ABC" leaves the keys A, B and C enabled.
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
    // Keeps the list free of repeats. Passing false for `update` lets a caller make several
    // changes and refresh the keys once at the end.
    if (!Contains(_disabledKeys, keyValue))
        _disabledKeys.emplace_back(keyValue);
    if (update)
        UpdateKeys();
}

void Keyboard::RemoveDisabledKey(std::string_view keyValue, bool update)
{
    // Removes every occurrence, which matters because ApplyKeyStates takes over its lists without
    // looking for repeats.
    std::erase(_disabledKeys, keyValue);
    if (update)
        UpdateKeys();
}

void Keyboard::ApplyKeyStates(const KeyboardKeyStates& states)
{
    // Replaces the lists outright, so earlier single additions and removals are lost.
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
    // Walks the layout because _keys is sorted by value and would give alphabetical order instead.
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
    // The hit may be a child of the key, hence the search through its parents. Comparing with the
    // map's entry rejects a key that belongs to another keyboard.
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
    // Clears whatever an unfinished gesture left behind. If no key is found, _pressed stays false,
    // so sliding onto a key later does nothing.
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
    // Staying on the same key gives no second haptic; staying between keys compares null with null
    // and also ends here.
    if (key == _keyActivated)
        return;
    if (_keyActivated)
        _keyActivated->Activate(false);
    // May become null while _pressed stays true: lifting the finger there types nothing, but
    // sliding back onto a key picks it up again.
    _keyActivated = key;
    if (key) {
        PlayLightHaptic();
        key->Activate(true);
    }
}

void Keyboard::OnPointerUp(const Engine::PointerEventData&)
{
    // Taken before the reset clears it. The reset comes before typing, so the callback sees a
    // keyboard with no active press and may change the keys freely.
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
    // Before Initialize nothing is claimed, since there are no keys or callbacks to serve.
    if (!_initialized)
        return false;
    if (code == Engine::KeyCode::LeftArrow) {
        if (Reachable(_btnLeft))
            BtnLeftPressed();
    } else if (code == Engine::KeyCode::RightArrow) {
        if (Reachable(_btnRight))
            BtnRightPressed();
    } else if (const char letter = Engine::LetterOfKey(code)) {
        // The letter must match a layout value exactly; one without a key is ignored by
        // TypePhysicalKey.
        TypePhysicalKey(std::string(1, letter));
    } else {
        return false;
    }
    // Arrows and letters count as handled even when nothing was typed, for example when the arrow
    // is disabled or the key is locked.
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
    // Both arrows must exist and be enabled; a keyboard missing either one reports false.
    return _btnLeft && _btnRight && _btnLeft->state() != ButtonExtState::Disabled &&
           _btnRight->state() != ButtonExtState::Disabled;
}

void Keyboard::SetNavigationEnabled(bool enabled)
{
    for (ButtonExt* button : {_btnLeft, _btnRight})
        if (button)
            button->UpdateState(enabled ? ButtonExtState::Normal : ButtonExtState::Disabled);
}
