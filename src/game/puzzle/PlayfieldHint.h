#pragma once

#include "engine/Color.h"
#include "engine/ComponentOf.h"
#include "engine/tween/Sequence.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class ComponentRegistry;
class Image;
class Label;
} // namespace Engine

class PuzzleClue;

// A row or column clue: one label per distinct letter of its line, in the
// shuffled order, needed letters in ink, finished ones faded, masked ones
// behind their hidden marker. Which is which comes from the rule clue. The
// first letter (with its hidden marker as first child) is copied for the others.
class PlayfieldHint : public Engine::ComponentOf<PlayfieldHint> {
public:
    enum class Axis { Column, Row };

    static void Register(Engine::ComponentRegistry& registry);

    struct Parts {
        Axis axis = Axis::Column;
        Engine::Image* background = nullptr;
        Engine::Label* letter = nullptr;              // the first label and the template of the others
        std::array<Engine::Color, 2> bgColors{};      // normal, highlighted
        std::array<Engine::Color, 3> labelColors{};   // needed, finished, finished in a highlighted clue
        float letterPadding = 0.0f;                   // below the first letter of a column clue
        float fontSize = 0.0f;                        // the letters' size until the board sets one
    };

    PlayfieldHint() = default;
    PlayfieldHint(const PlayfieldHint& other) : ComponentOf<PlayfieldHint>(other), _parts(other._parts) {}


    // Column clue: its width becomes the cell size; row clue: its height.
    void InitializeWithWidth(float width);
    void InitializeWithHeight(float height);
    // The board's choice for its letters: their size, and the lines a row clue takes.
    // Column clues stack their letters a step apart; row clues set theirs side by side
    // at their own widths, a gap apart, each line centred (BoardTheme's proportions).
    void SetLetterLayout(float fontSize, int lines);
    // Its letters' widths in the order shown, in ems, masked ones as the letter they hide.
    std::vector<float> LetterEms() const;
    void AddLetter(std::string_view letter);
    // Shows the rule clue: letters in display order, masks, colours and the highlight.
    void Apply(const PuzzleClue& clue);
    void AnimateAppear();
    // The labels, in added order, whose hidden marker shows.
    std::vector<const Engine::Label*> GetHiddenLetters() const;
    // The tutorial's pulse on one letter, for ever (with less motion, its first cycles), until StopAnimations.
    void AnimateLetter(std::string_view letter);
    void StopAnimations();
    // Shows only the letters found in `letters` (the first of them alone with
    // `showOnlyOneLetter`); letters shown again fade in.
    void UpdateTutorLettersVisibility(std::string_view letters, bool showOnlyOneLetter);

    bool highlighted() const { return _highlighted; }
    int lettersCount() const { return static_cast<int>(_letters.size()); }
    // In the order they were added.
    const std::vector<std::pair<std::string, Engine::Label*>>& letters() const { return _letters; }

private:
    void FitLetters();
    float LetterWidth(const std::string& letter, float fontSize) const;
    // Puts the labels in the display order along the clue.
    void PlaceLetters();
    static Engine::SceneObject* HiddenMarker(const Engine::Label& label);

    Parts _parts;
    float _fontSize = 0.0f; // 0: the template's
    int _lines = 1;
    bool _highlighted = false;
    std::vector<std::pair<std::string, Engine::Label*>> _letters;
    std::vector<int> _order; // added index of each displayed letter, first displayed first
    Engine::Sequence _sequence;
};
