#pragma once

#include "engine/ComponentOf.h"
#include "engine/KeyCode.h"
#include "engine/Vector2.h"
#include "engine/templates/TemplateRef.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerMoveHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "game/puzzle/KeyboardLocalization.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class ComponentRegistry;
class RectTransform;
class SceneObject;
} // namespace Engine

class ButtonExt;
class KeyboardKey;
class KeyboardKeyStates;

// The on-screen letter keyboard with two arrow buttons. It is one touch
// surface: the key is chosen where the finger goes down, follows the finger
// while it slides and is typed when the finger is lifted. The physical
// keyboard types through the same release path, so disabled and locked keys
// refuse both alike.
class Keyboard : public Engine::ComponentOf<Keyboard>, public Engine::IPointerDownHandler,
                 public Engine::IPointerMoveHandler, public Engine::IPointerUpHandler {
public:
    using Layout = std::vector<std::vector<std::string>>;
    using KeyCallback = std::function<void(const std::string&)>;
    using Callback = std::function<void()>;

    // Its parts (the lines, the key template, the arrows) come from Templates/Keyboard.json.
    static void Register(Engine::ComponentRegistry& registry);

    Keyboard() = default;
    // Copies take the authored parts, not the keys, callbacks or gesture.
    Keyboard(const Keyboard& other);

    // Lays out the keys of the layout; the first call wins.
    void Initialize(KeyboardLocalization localization, KeyCallback onKeyPressed, Callback onKeyLeftPressed,
                    Callback onKeyRightPressed);
    // The keys take their width from the keyboard's, again after it changed.
    void LayOut();
    bool initialized() const { return _initialized; }

    const Layout& characters() const { return _characters; }
    Engine::RectTransform& transform() const;
    static const Layout& CharactersForLocalization(KeyboardLocalization localization);
    static bool NavigationButtonsAvailable(KeyboardLocalization) { return true; }

    // The key's screen position; the zero point when there is no such key.
    Engine::Vector2 GetKeyPosition(std::string_view keyValue) const;
    KeyboardKey* GetKey(std::string_view keyValue) const;

    // Locks every key but `keyValue` and disables the arrows.
    void LockAllKeysExcept(std::string_view keyValue);
    void UnlockAllKeys();
    // Disables every key whose value does not occur in `keyValue` and the
    // arrows, without touching the disabled list: the next UpdateKeys wins.
    void DisableAllKeysExcept(std::string_view keyValue);

    void AddHighlightedKey(std::string_view keyValue, bool update);
    void RemoveHighlightedKey(std::string_view keyValue, bool update);
    void AddDisabledKey(std::string_view keyValue, bool update);
    void RemoveDisabledKey(std::string_view keyValue, bool update);
    // Takes the puzzle's disabled and highlighted lists as they are, then refreshes.
    void ApplyKeyStates(const KeyboardKeyStates& states);
    // Every key disabled exactly when its value is in the disabled list.
    void UpdateKeys();
    const std::vector<std::string>& disabledKeys() const { return _disabledKeys; }
    const std::vector<std::string>& highlightedKeys() const { return _highlightedKeys; }
    // The values of the locked keys, in layout order.
    std::vector<std::string> lockedKeys() const;

    // No key under the finger, no press, no pressed look.
    void ResetActiveInput();
    KeyboardKey* keyActivated() const { return _keyActivated; }
    bool pressed() const { return _pressed; }

    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerMove(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;

    void BtnLeftPressed();
    void BtnRightPressed();
    void EnableNavigationKeys();
    bool navigationKeysEnabled() const;

    // Listens to the physical keyboard's letters and arrows and to its arrow buttons.
    void OnEnable() override;
    // A keyboard hidden mid-gesture never hears the release.
    void OnDisable() override { ResetActiveInput(); }

    ButtonExt* btnLeft() const { return _btnLeft; }
    ButtonExt* btnRight() const { return _btnRight; }

private:
    float KeyWidth() const;
    // The typable key of this keyboard under the pointer, looking through every element there.
    KeyboardKey* FindTypableKeyAt(const Engine::PointerEventData& data) const;
    // The key of this keyboard that `object` belongs to, when it is typable.
    KeyboardKey* TypableKeyOf(const Engine::SceneObject* object) const;
    // The release: types the key when it is still typable.
    void TypeKey(const KeyboardKey& key);
    // A physical letter: typed only when its on-screen key is on the screen.
    void TypePhysicalKey(std::string_view keyValue);
    // A key routed to this keyboard; true when it is one of the keyboard's.
    bool OnKey(Engine::KeyCode code);
    void SetNavigationEnabled(bool enabled);
    void ListenToArrows();

    std::vector<Engine::RectTransform*> _lines;
    ButtonExt* _btnLeft = nullptr;
    ButtonExt* _btnRight = nullptr;
    Engine::TemplateRef _keyTemplate;

    std::vector<std::string> _highlightedKeys;
    std::vector<std::string> _disabledKeys;
    std::map<std::string, KeyboardKey*, std::less<>> _keys;
    bool _initialized = false;
    Layout _characters;
    KeyboardKey* _keyActivated = nullptr;
    bool _pressed = false;
    KeyCallback _onKeyPressed;
    Callback _onKeyLeftPressed;
    Callback _onKeyRightPressed;
};
