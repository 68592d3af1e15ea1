/*
 * Turns the lesson's cell numbers into letters and a row count, reading the given model on each
 * call. TypedCell maps a state to a cell inside the grid; Key, ShownKeys, ClueLetters and
 * ShownRows build on it, so a step without such a cell adds nothing. The comparisons and loops
 * rely on the numeric order of TutorialState.
 */
#include "game/puzzle/model/TutorialData.h"

#include "game/puzzle/model/PuzzleModel.h"

#include <algorithm>

namespace {
constexpr int kFirstTypingStep = static_cast<int>(TutorialState::Level1Step2Letter1Keyb);
constexpr int kLastTypingStep = static_cast<int>(TutorialState::Level1Step6Letter5Keyb);

// Callers may index cells() with any result that is not negative.
int CellIn(const PuzzleModel& model, int cell) { return cell >= 0 && cell < static_cast<int>(model.cells().size()) ? cell : -1; }

// Each answer once, in the order given.
void AddLetter(std::string& letters, const std::string& answer)
{
    // Answers T, E, E give "TE": the second E is found and dropped.
    if (!answer.empty() && letters.find(answer) == std::string::npos)
        letters += answer;
}
} // namespace

int TutorialData::TypedCell(const PuzzleModel& model, TutorialState state) const
{
    const int step = static_cast<int>(state);
    // State 3 gives index 2, the third typed cell. A state below the first typing step wraps to a
    // huge index, so the range test must come before any use of it.
    const auto index = static_cast<std::size_t>(step - kFirstTypingStep);
    if (step < kFirstTypingStep || step > kLastTypingStep || index >= _typedCells.size())
        return -1;
    return CellIn(model, _typedCells[index]);
}

int TutorialData::TappedCell(const PuzzleModel& model) const { return CellIn(model, _tappedCell); }

std::string TutorialData::Key(const PuzzleModel& model, TutorialState state) const
{
    const int cell = TypedCell(model, state);
    return cell < 0 ? std::string() : model.cells()[static_cast<std::size_t>(cell)].letter();
}

std::string TutorialData::ShownKeys(const PuzzleModel& model, TutorialState state) const
{
    // State 0 has no typed cell of its own and borrows the first typing step's key.
    if (state <= TutorialState::Level1Step2Letter1Keyb)
        return Key(model, TutorialState::Level1Step2Letter1Keyb);
    std::string keys;
    // State 3 collects the keys of steps 3, 4 and 5. Past state 5 the loop does not run and the
    // result is empty.
    for (int step = static_cast<int>(state); step <= kLastTypingStep; ++step)
        AddLetter(keys, Key(model, static_cast<TutorialState>(step)));
    return keys;
}

std::string TutorialData::ClueLetters(const PuzzleModel& model, TutorialState state) const
{
    if (state <= TutorialState::Level1Step2Letter1Keyb)
        return Key(model, TutorialState::Level1Step2Letter1Keyb);
    std::string letters;
    if (state <= TutorialState::Level1Step6Letter5Keyb) {
        for (int step = kFirstTypingStep; step <= kLastTypingStep; ++step)
            AddLetter(letters, Key(model, static_cast<TutorialState>(step)));
        return letters;
    }
    // The fixed state, rather than `state`, makes the tapped cell's row count at state 6 already.
    // Two rows of five letters scan cells 0 to 9.
    const auto rows = static_cast<std::size_t>(ShownRows(model, TutorialState::Level1Step8SecondWordSelection));
    const auto& cells = model.cells();
    for (std::size_t k = 0; k < cells.size() && k < rows * static_cast<std::size_t>(model.lettersInRow()); ++k)
        if (cells[k].isLetterCell())
            AddLetter(letters, cells[k].letter());
    return letters;
}

int TutorialData::ShownRows(const PuzzleModel& model, TutorialState state) const
{
    int last = 0;
    for (int step = kFirstTypingStep; step <= kLastTypingStep; ++step)
        if (const int cell = TypedCell(model, static_cast<TutorialState>(step)); cell >= 0)
            last = std::max(last, model.cells()[static_cast<std::size_t>(cell)].i());
    if (const int tapped = TappedCell(model); tapped >= 0 && state >= TutorialState::Level1Step8SecondWordSelection)
        last = std::max(last, model.cells()[static_cast<std::size_t>(tapped)].i());
    // Typed cells in row 0 and a tapped cell in row 1 give 1, then 2 from state 7. Without any
    // cell the result is still 1.
    return last + 1;
}
