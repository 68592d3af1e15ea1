#pragma once

#include "engine/Color.h"
#include "engine/ComponentOf.h"
#include "engine/Vector2.h"
#include "game/puzzle/model/LockDirection.h"
#include "game/puzzle/model/PlayfieldCellState.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace Engine {
class ComponentRegistry;
class Graphic;
class Image;
class Label;
} // namespace Engine

class ButtonExt;
class PlayfieldCellLock;
class PuzzleCell;

// One square of the grid: its background, letter, selection frame and lock, and
// the feedback of a typed letter, a solve and the end-of-level pop. What the
// cell is (answer, solved, locked, selected) is read from its rule cell. Its
// parts and colours come from its template (Templates/PlayfieldCell.json).
class PlayfieldCell : public Engine::ComponentOf<PlayfieldCell> {
public:
    // How far the letters fade in the end-of-level dimming.
    static constexpr float kCompletionDimmedAlpha = 0.3f;

    static void Register(Engine::ComponentRegistry& registry);

    struct Parts {
        ButtonExt* button = nullptr;
        Engine::Image* background = nullptr;
        Engine::Label* value = nullptr;
        PlayfieldCellLock* lock = nullptr;
        Engine::Graphic* selection = nullptr;
        std::array<Engine::Color, 4> bgColors{};    // unsolved, highlighted, solved, solved space
        std::array<Engine::Color, 2> labelColors{}; // right or solved, wrong
        float cornerShare = 0.0f;                   // corner radius / side
        float letterShare = 0.0f;                   // letter size / side
        float frameShare = 0.0f;                    // selection frame width / side
    };

    PlayfieldCell() = default;
    PlayfieldCell(const PlayfieldCell& other) = default;

    // Shows the rule cell as it starts; the cell keeps reading it from then on.
    void Initialize(const PuzzleCell& model);
    // Called with this cell when its button is clicked.
    void SetOnPressed(std::function<void(PlayfieldCell&)> onPressed) { _onPressed = std::move(onPressed); }
    void SetSize(float size);
    void SetState(PlayfieldCellState value);
    void UpdateState(bool animated, float delay);
    // A typed letter, already judged by the rules: shows it and plays its feedback.
    void SetValue(const std::string& value, bool right);
    // Shows the answer (hint, restore, a finished line); returns it.
    const std::string& Solve(bool animated, float delay);
    // The end-of-level pop (with less motion, a dimming); returns when it ends.
    float AnimateWithDelay(float delay);
    // One side of the lock has just been cleared in the rules.
    void UnlockDirection(LockDirection direction, bool animated);

    int i() const;
    int j() const;
    const std::string& letter() const;
    bool solved() const;
    bool locked() const;
    bool disabled() const;
    bool isSpace() const;
    bool isLetter() const;
    PlayfieldCellState state() const { return _state; }
    Engine::Vector2 position() const;
    Engine::Vector2 sizeDelta() const;
    ButtonExt* button() const { return _parts.button; }
    Engine::Image* background() const { return _parts.background; }
    Engine::Label* label() const { return _parts.value; }
    bool selectionShown() const;

    // The lockers lesson's copy of a cell: a tap on it is the step's answer.
    bool isTutorialLockersButton = false;

    void OnEnable() override;
    // A live copy (the tutorial's focus copy) shows its own parts.

private:
    void KillLabelTweens();

    Parts _parts;
    const PuzzleCell* _model = nullptr;
    PlayfieldCellState _state = PlayfieldCellState::Default;
    std::optional<Engine::Color> _bgTarget; // the background colour shown or being tweened to
    std::function<void(PlayfieldCell&)> _onPressed;
};
