#pragma once

#include <optional>

namespace Engine {

// The keys the game listens to. Back is Escape on the desktop and the system
// back button on Android; BackTab is Tab with Shift held. Tab, the arrows,
// Enter and Space also move and press the focus ring (KeyFocus).
enum class KeyCode {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    LeftArrow,
    RightArrow,
    Back,
    UpArrow,
    DownArrow,
    Tab,
    BackTab,
    Enter,
    Space,
    Count
};

// 'A'..'Z' (either case) to its key; nullopt for other characters.
constexpr std::optional<KeyCode> KeyForLetter(char letter)
{
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z')
        return std::nullopt;
    return static_cast<KeyCode>(letter - 'A');
}

// The upper-case letter of a letter key; '\0' for the others.
constexpr char LetterOfKey(KeyCode key)
{
    const int index = static_cast<int>(key);
    return index <= static_cast<int>(KeyCode::Z) ? static_cast<char>('A' + index) : '\0';
}

} // namespace Engine
