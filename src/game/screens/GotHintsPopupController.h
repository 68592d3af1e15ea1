#pragma once

#include "engine/Color.h"
#include "engine/ComponentOf.h"

#include <string>

namespace Engine {
class ComponentRegistry;
class Label;
class SceneObject;
} // namespace Engine

// The small floating "+3 Hints" label shown where hints are granted: it rises,
// fades out over the second half of its flight and destroys itself.
class GotHintsPopupController : public Engine::ComponentOf<GotHintsPopupController> {
public:
    enum class ShowPlacement { FreeHint = 0, InGame = 1, InShop = 2 };

    static constexpr const char* kHintsName = "Hints";
    static constexpr const char* kHintName = "Hint";

    // Its label, flight and colours come from Templates/GotHintsPopup.json.
    static void Register(Engine::ComponentRegistry& registry);

    GotHintsPopupController() = default;
    GotHintsPopupController(const GotHintsPopupController&) = default;

    void AnimateNow(int hintsNumber, ShowPlacement showPlacement);
    void SetFontSize(int fontSize);

    // "+1 Hint", "+3 Hints".
    static std::string TextFor(int hintsNumber);

    Engine::Label* text() const { return _text; }
    float flyHeight() const { return _flyHeight; }
    float animationDuration() const { return _animationDuration; }

private:
    Engine::Label* _text = nullptr;
    float _flyHeight = 0.0f;
    float _animationDuration = 0.0f;
    Engine::Color _freeHintColor;
    Engine::Color _inGameHintColor;
    Engine::Color _inShopHintColor;
};
