#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The keyboard's key values and which of them the puzzle has disabled or marked
// highlighted. The keyboard view applies these lists when it refreshes.
class KeyboardKeyStates {
public:
    using Layout = std::vector<std::vector<std::string>>;

    // The English layout: Q to P, A to L, Z to M.
    static const Layout& CharactersEn();

    KeyboardKeyStates() : KeyboardKeyStates(CharactersEn()) {}
    explicit KeyboardKeyStates(Layout characters) : _characters(std::move(characters)) {}

    const Layout& characters() const { return _characters; }
    const std::vector<std::string>& disabledKeys() const { return _disabledKeys; }
    const std::vector<std::string>& highlightedKeys() const { return _highlightedKeys; }

    void AddDisabledKey(std::string_view keyValue);
    void AddHighlightedKey(std::string_view keyValue);
    bool IsDisabled(std::string_view keyValue) const;

private:
    Layout _characters;
    std::vector<std::string> _highlightedKeys;
    std::vector<std::string> _disabledKeys;
};
