#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Which of the clue view's label colours a letter takes.
enum class ClueLetterColor {
    Needed = 0,
    Finished = 1,
    FinishedHighlighted = 2,
};

struct ClueLetter {
    std::string letter;
    std::string label; // the letter, or three spaces while it is hidden
    bool needed = false;
    bool hidden = false;
    ClueLetterColor color = ClueLetterColor::Needed;
};

// The rule side of a row or column clue: the distinct letters of its line, their
// shuffled display order, which are still needed and which are masked.
class PuzzleClue {
public:
    // Room for `count` letters, so filling the clue moves nothing.
    void Reserve(int count);
    // Ignored when the clue already has the letter.
    void AddLetter(std::string_view letter);
    bool HasLetter(std::string_view letter) const { return IndexOf(letter) >= 0; }
    int lettersCount() const { return static_cast<int>(_letters.size()); }

    // In the order they were added.
    const std::vector<ClueLetter>& letters() const { return _letters; }
    // Indices into letters(), first displayed first.
    const std::vector<int>& displayOrder() const { return _displayOrder; }

    // Moves the item at a drawn position to the end, once per letter, with the shared generator.
    void ShuffleLetters(std::int64_t randomSeed);
    void SetHiddenLetters(const std::vector<std::string>& secrets);
    // The hidden letters, in added order.
    std::vector<std::string> GetHiddenLetters() const;
    // True when the letter was hidden here and is now shown.
    bool RemoveSecretsLetter(std::string_view letter);
    // Needed letters stand out; the rest take the finished colour for the highlight.
    template <class Strings>
    void SetActiveLetters(const Strings& needed);

    bool highlighted() const { return _highlighted; }
    void Highlight(bool value);
    void UpdateLabelColors();

private:
    int IndexOf(std::string_view letter) const;
    void SetNeeded(ClueLetter& entry, bool needed) const;

    std::vector<ClueLetter> _letters;
    std::vector<int> _displayOrder;
    bool _highlighted = false;
};

template <class Strings>
void PuzzleClue::SetActiveLetters(const Strings& needed)
{
    for (ClueLetter& entry : _letters) {
        bool found = false;
        for (const auto& candidate : needed)
            if (candidate == entry.letter) {
                found = true;
                break;
            }
        SetNeeded(entry, found);
    }
}
