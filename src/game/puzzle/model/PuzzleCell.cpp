/*
 * Works out from a cell's answer and starting entry whether it begins solved, what it shows and
 * which sides are locked. Initialize sets all of this anew; later SetValue or Solve marks the cell
 * solved and UnlockDirection opens one side. Solving does not consult the lock, so a locked cell
 * accepts its answer here.
 */
#include "game/puzzle/model/PuzzleCell.h"

#include "engine/Unicode.h"

#include <charconv>
#include <cstdint>
#include <utility>

namespace {

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

} // namespace

bool PuzzleCell::Initialize(int i, int j, std::string solution, std::string_view puzzle)
{
    _i = i;
    _j = j;
    _solution = std::move(solution);
    _isSpace = IsWhitespaceText(_solution);
    _isLetterCell = IsLetterText(_solution);
    _isPunctuation = IsPunctuationMark(_solution);
    _isLetter = IsLetterForAnimation(_solution);
    // An entry equal to the answer is a given cell; otherwise it is read as lock bits. For the
    // answer "A", the entry "A" starts solved, while "5" (1 + 4) locks Top and Bottom.
    _solved = _solution == puzzle;
    // Punctuation is never typed, so it starts solved and unlocked whatever its entry says.
    if (_isPunctuation) {
        _solved = true;
        _label = _solution + "  ";
        _lock.Initialize(LockDirection::Undefined);
    } else {
        _label = _solved ? _solution : std::string();
        _lock.Initialize(ReadLockDirections(puzzle));
    }
    _state = PlayfieldCellState::Default;
    return _solved;
}

bool PuzzleCell::SetValue(std::string_view value)
{
    if (value != _solution)
        return false;
    _solved = true;
    _label = _solution;
    return true;
}

const std::string& PuzzleCell::Solve()
{
    _solved = true;
    _label = _solution;
    return _solution;
}

bool PuzzleCell::UnlockDirection(LockDirection direction)
{
    // False means the side was not locked and nothing changed.
    if (!_lock.IsDirectionLocked(direction))
        return false;
    _lock.UnlockDirection(direction);
    return true;
}

bool PuzzleCell::IsPunctuationMark(std::string_view text)
{
    return text == "'" || text == "!" || text == "," || text == "." || text == "?" || text == ";" || text == ":";
}

bool PuzzleCell::IsWhitespaceText(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const auto point = Engine::Unicode::Next(text, at);
        if (!point || !Engine::Unicode::IsWhitespace(*point))
            return false;
    }
    // Empty text also ends here, so a cell with an empty answer counts as a space.
    return true;
}

bool PuzzleCell::IsLetterText(std::string_view text)
{
    if (text.empty())
        return false;
    std::size_t at = 0;
    const auto point = Engine::Unicode::Next(text, at);
    // Exactly one code point must use up the whole text, so "AB" is refused.
    return point && at == text.size() && Engine::Unicode::IsLetter(*point);
}

bool PuzzleCell::IsLetterForAnimation(std::string_view text)
{
    // Broader than IsLetterText: digits, longer texts and even empty text pass.
    return !(IsPunctuationMark(text) || text == " " || text == "-");
}

LockDirection PuzzleCell::ReadLockDirections(std::string_view puzzleEntry)
{
    std::size_t first = 0;
    std::size_t last = puzzleEntry.size();
    while (first < last && IsAsciiSpace(puzzleEntry[first]))
        ++first;
    while (last > first && IsAsciiSpace(puzzleEntry[last - 1]))
        --last;
    std::string_view digits = puzzleEntry.substr(first, last - first);
    // from_chars takes no plus sign, so one is dropped first and "+5" reads as 5.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+')
        return LockDirection::Undefined;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must fill the entry: "5x" gives no lock.
    if (error != std::errc() || end != digits.data() + digits.size())
        return LockDirection::Undefined;
    // Values past the four side bits would never clear and leave the cell shut for good.
    if (value < 0 || value > 15)
        return LockDirection::Undefined;
    return static_cast<LockDirection>(value);
}
