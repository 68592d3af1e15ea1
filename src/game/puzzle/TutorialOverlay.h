#pragma once

#include "engine/ComponentOf.h"
#include "engine/Event.h"
#include "engine/Rect.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class ComponentRegistry;
class FadeGroup;
class Graphic;
class Image;
class Label;
class RectTransform;
} // namespace Engine

class PlayfieldCell;

// One of the game screen's one-time lessons (mistakes, locked cells, hidden
// letters): it dims the screen, shows its explanation and lifts copies of the
// cells or clue letters it talks about above the dimming. A tap anywhere on it
// raises onPressed. Its parts come from Templates/TutorialOverlay.json.
class TutorialOverlay : public Engine::ComponentOf<TutorialOverlay> {
public:
    static constexpr float kFadeDuration = 0.2f;
    static constexpr float kBackgroundOpacity = 0.8f;
    static constexpr float kLetterFocusShare = 1.6f; // a letter's focus, of the letter's narrow side
    static constexpr float kCardMargin = 12.0f;      // round the card and the invitation in their area
    static constexpr float kCardSideMargin = 60.0f;

    static void Register(Engine::ComponentRegistry& registry);

    void Show();
    // Fades out; then `onComplete` and the overlay hides.
    void Hide(std::function<void()> onComplete = {});
    // A copy of `cell` over it, above the dimming; a lockers copy shows its background
    // and answers a tap as the lesson's button.
    PlayfieldCell* CreateFocusTransform(const PlayfieldCell& cell, bool isLockers);
    // A copy of a clue letter over it.
    void CreateFocusTransform(const Engine::Label& letter);
    // Its explanation card and the invitation to tap inside `area` (in its own space),
    // where they cover nothing the lesson talks about.
    void PlaceCard(const Engine::Rect& area);
    // The copies over what they copy, again after the board moved.
    void FollowFocuses();

    bool shown() const { return _shown; }
    std::string text() const;
    // The cells copied onto it, in the order they were made.
    const std::vector<PlayfieldCell*>& cellCopies() const { return _cellCopies; }
    int focusCount() const { return static_cast<int>(_focuses.size()); }

    Engine::Event<> onPressed;
    Engine::Event<> onBackPressed;

    void Awake() override;
    void OnEnable() override;

private:
    Engine::Image& NewFocus();
    void ClearFocuses();
    void PlaceFocus(Engine::RectTransform& focus, const Engine::RectTransform& source, bool letter, bool isLockers);

    // A focus, the copy in it and what it copies.
    struct Focus {
        Engine::Image* image = nullptr;
        Engine::RectTransform* copy = nullptr;
        const Engine::RectTransform* source = nullptr;
        bool letter = false;
        bool isLockers = false;
    };

    Engine::Image* _imgBackground = nullptr;
    Engine::FadeGroup* _fadeGroup = nullptr;
    Engine::Graphic* _lblTapToContinue = nullptr;
    Engine::Label* _lblText = nullptr;
    Engine::Image* _focusTemplate = nullptr;
    std::vector<Focus> _focuses;
    std::vector<PlayfieldCell*> _cellCopies;
    float _focusOpacity = 1.0f;
    bool _shown = false;
};
