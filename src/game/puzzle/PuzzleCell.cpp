/*
 * Holds one cell's solution, solved flag, label and lock, and sorts the solution into whitespace,
 * letter or punctuation. Initialize comes first and fills everything from the solution and its
 * puzzle entry: an entry equal to the solution starts the cell solved, and otherwise the entry is
 * read as a number of lock bits. SetValue and Solve later change the solved flag and the label
 * together, while UnlockDirection touches only the lock. The whitespace and letter tests go
 * through a small UTF-8 decoder, so a letter outside ASCII still counts as one letter.
 */
#include "game/puzzle/PuzzleCell.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

namespace {

// Decodes one UTF-8 code point at `at`, advancing it; nullopt on a malformed sequence.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = 0;
    char32_t point = 0;
    if (lead < 0x80) {
        length = 1;
        point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        point = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // Rejects a sequence cut off by the end of the text before its bytes are read. The callers
    // pass `at` below the size, so the subtraction can't wrap.
    if (text.size() - at < static_cast<std::size_t>(length))
        return std::nullopt;
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        // Each following byte adds six bits: C3 A9 starts as 0x03 and becomes (0x03 << 6) | 0x29 =
        // 0xE9.
        point = (point << 6) | (next & 0x3F);
    }
    at += length;
    return point;
}

bool IsWhitespacePoint(char32_t point)
{
    return (point >= 0x09 && point <= 0x0D) || point == 0x20 || point == 0x85 || point == 0xA0 || point == 0x1680
        || (point >= 0x2000 && point <= 0x200A) || point == 0x2028 || point == 0x2029 || point == 0x202F
        || point == 0x205F || point == 0x3000;
}

// Letters of the scripts a quotation could plausibly use; a table of ranges
// rather than full Unicode data, which the game has no other need for.
bool IsLetterPoint(char32_t point)
{
    // Both ends of a range are included. The scan is linear, so the table needs no sorted order.
    static constexpr std::array<std::pair<char32_t, char32_t>, 32> kRanges{{
        {0x41, 0x5A},     {0x61, 0x7A},     {0xAA, 0xAA},     {0xB5, 0xB5},     {0xBA, 0xBA},
        {0xC0, 0xD6},     {0xD8, 0xF6},     {0xF8, 0x2C1},    {0x386, 0x386},   {0x388, 0x3F5},
        {0x3F7, 0x481},   {0x48A, 0x52F},   {0x531, 0x556},   {0x561, 0x587},   {0x5D0, 0x5EA},
        {0x620, 0x64A},   {0x904, 0x939},   {0xE01, 0xE30},   {0x10D0, 0x10FA}, {0x1100, 0x11FF},
        {0x1E00, 0x1FBC}, {0x1FC2, 0x1FCC}, {0x1FD0, 0x1FDB}, {0x1FE0, 0x1FEC}, {0x1FF2, 0x1FFC},
        {0x3041, 0x3096}, {0x30A1, 0x30FA}, {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3}, {0xFF21, 0xFF3A},
        {0xFF41, 0xFF5A}, {0x38C, 0x38C},
    }};
    for (const auto& [first, last] : kRanges)
        if (point >= first && point <= last)
            return true;
    return false;
}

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
    _solved = _solution == puzzle;
    // Punctuation is solved whatever the puzzle entry says. The two spaces go into the label only,
    // never into the solution that guesses are compared with.
    if (_isPunctuation) {
        _solved = true;
        _label = _solution + "  ";
        _lock.Initialize(LockDirection::Undefined);
    } else {
        // With solution "A", the entry "5" leaves the label empty and passes 5 to the lock, while
        // the entry "A" shows the letter and, being no number, reads as Undefined.
        _label = _solved ? _solution : std::string();
        _lock.Initialize(ReadLockDirections(puzzle));
    }
    _state = PlayfieldCellState::Default;
    return _solved;
}

bool PuzzleCell::SetValue(std::string_view value)
{
    // The comparison is byte for byte, so case matters; a wrong value changes nothing.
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
    if (!_lock.IsDirectionLocked(direction))
        return false;
    _lock.UnlockDirection(direction);
    return true;
}

bool PuzzleCell::IsPunctuationMark(std::string_view text)
{
    return text == "'" || text == "!" || text == "," || text == "." || text == "?" || text == ";" || text == ":";
}

// Empty text counts as whitespace, because the loop never runs; malformed UTF-8 does not.
bool PuzzleCell::IsWhitespaceText(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const auto point = NextCodePoint(text, at);
        if (!point || !IsWhitespacePoint(*point))
            return false;
    }
    return true;
}

bool PuzzleCell::IsLetterText(std::string_view text)
{
    if (text.empty())
        return false;
    std::size_t at = 0;
    const auto point = NextCodePoint(text, at);
    // The single code point must use up the whole text: "AB" stops at 1 of 2 bytes and is no
    // letter.
    return point && at == text.size() && IsLetterPoint(*point);
}

// Wider than IsLetterText: digits, longer strings and even empty text pass.
bool PuzzleCell::IsLetterForAnimation(std::string_view text)
{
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
    // from_chars accepts neither leading spaces nor a plus sign, so both are removed first: " +5 "
    // is read as 5.
    std::string_view digits = puzzleEntry.substr(first, last - first);
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+')
        return LockDirection::Undefined;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Overflow sets the error, and leftover characters, as in "5x", leave `end` short of the last
    // digit's end.
    if (error != std::errc() || end != digits.data() + digits.size())
        return LockDirection::Undefined;
    // Values past the four side bits would never clear and leave the cell shut for good.
    if (value < 0 || value > 15)
        return LockDirection::Undefined;
    return static_cast<LockDirection>(value);
}
