/*
 * Builds one clue's letter list and decides how each letter is labelled and coloured. Entries stay
 * where they were added, while a separate list of indices carries the shuffled display order. A
 * shuffle covers only the letters present at that moment, so adding comes first. Masking changes
 * the label and a flag but not the letter, so lookups still find a hidden entry.
 */
#include "game/puzzle/model/PuzzleClue.h"

#include "game/puzzle/model/Random.h"

namespace {
const std::string kHiddenLabel = "   ";
} // namespace

int PuzzleClue::IndexOf(std::string_view letter) const
{
    for (std::size_t k = 0; k < _letters.size(); ++k)
        if (_letters[k].letter == letter)
            return static_cast<int>(k);
    return -1;
}

void PuzzleClue::Reserve(int count)
{
    _letters.reserve(static_cast<std::size_t>(count));
    _displayOrder.reserve(static_cast<std::size_t>(count));
}

void PuzzleClue::AddLetter(std::string_view letter)
{
    if (HasLetter(letter))
        return;
    ClueLetter entry;
    entry.letter = std::string(letter);
    entry.label = entry.letter;
    _displayOrder.push_back(static_cast<int>(_letters.size()));
    _letters.push_back(std::move(entry));
}

void PuzzleClue::ShuffleLetters(std::int64_t randomSeed)
{
    // Seeding right before the draws ties the order to the given seed, not to whatever was drawn
    // earlier.
    CustomRandom::Random::seed(randomSeed);
    const int count = lettersCount();
    for (int step = 0; step < count; ++step) {
        int position = CustomRandom::Random::Range(0, count);
        // A draw of exactly 1.0 lands one past the end; the last item is the nearest one.
        if (position >= count)
            position = count - 1;
        if (position < 0)
            position = 0;
        // With order 0, 1, 2, a draw of 0 gives 1, 2, 0, and a following draw of 1 gives 1, 0, 2.
        const int moved = _displayOrder[position];
        _displayOrder.erase(_displayOrder.begin() + position);
        _displayOrder.push_back(moved);
    }
}

void PuzzleClue::SetHiddenLetters(const std::vector<std::string>& secrets)
{
    for (const std::string& secret : secrets) {
        const int index = IndexOf(secret);
        if (index < 0)
            continue;
        _letters[index].hidden = true;
        _letters[index].label = kHiddenLabel;
    }
}

std::vector<std::string> PuzzleClue::GetHiddenLetters() const
{
    std::vector<std::string> hidden;
    for (const ClueLetter& entry : _letters)
        if (entry.hidden)
            hidden.push_back(entry.letter);
    return hidden;
}

bool PuzzleClue::RemoveSecretsLetter(std::string_view letter)
{
    const int index = IndexOf(letter);
    if (index < 0 || !_letters[index].hidden)
        return false;
    _letters[index].hidden = false;
    _letters[index].label = _letters[index].letter;
    return true;
}

void PuzzleClue::SetNeeded(ClueLetter& entry, bool needed) const
{
    entry.needed = needed;
    // The highlight is read here too, because UpdateLabelColors only swaps the two finished
    // colours and leaves needed letters alone.
    if (needed)
        entry.color = ClueLetterColor::Needed;
    else
        entry.color = _highlighted ? ClueLetterColor::FinishedHighlighted : ClueLetterColor::Finished;
}

void PuzzleClue::Highlight(bool value)
{
    _highlighted = value;
    UpdateLabelColors();
}

void PuzzleClue::UpdateLabelColors()
{
    for (ClueLetter& entry : _letters) {
        if (_highlighted && entry.color == ClueLetterColor::Finished)
            entry.color = ClueLetterColor::FinishedHighlighted;
        else if (!_highlighted && entry.color == ClueLetterColor::FinishedHighlighted)
            entry.color = ClueLetterColor::Finished;
    }
}
