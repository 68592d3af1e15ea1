/*
 * Keeps the disabled and highlighted keys as two independent lists without duplicates, in the
 * order they were first added. No method here removes a key.
 */
#include "game/puzzle/model/KeyboardKeyStates.h"

#include <algorithm>

namespace {
void AddOnce(std::vector<std::string>& list, std::string_view value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.emplace_back(value);
}
} // namespace

const KeyboardKeyStates::Layout& KeyboardKeyStates::CharactersEn()
{
    // Built once, on the first call, so the returned reference stays valid afterwards.
    static const Layout layout{
        {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"},
        {"A", "S", "D", "F", "G", "H", "J", "K", "L"},
        {"Z", "X", "C", "V", "B", "N", "M"},
    };
    return layout;
}

void KeyboardKeyStates::AddDisabledKey(std::string_view keyValue) { AddOnce(_disabledKeys, keyValue); }

void KeyboardKeyStates::AddHighlightedKey(std::string_view keyValue) { AddOnce(_highlightedKeys, keyValue); }

bool KeyboardKeyStates::IsDisabled(std::string_view keyValue) const
{
    // The comparison is exact: disabling "Q" does not disable "q".
    return std::find(_disabledKeys.begin(), _disabledKeys.end(), keyValue) != _disabledKeys.end();
}
