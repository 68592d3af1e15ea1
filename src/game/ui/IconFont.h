#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Engine {
class Label;
}

// The interface's pictograms: glyphs of the packaged icon font (Material
// Icons, assets/Fonts/MaterialIcons-Regular.ttf), named by what they mean
// in the game ("back", "hint"), each with the font's own name for the glyph.
// An icon is a label in the icon font whose text is the icon's character, so
// it is measured, laid out, coloured and faded like any text.
//
// Use a plain label for icons: a TextLocalizable follows the class-wide
// active font and upper-cases its text.
class IconFont {
public:
    static constexpr std::string_view kFont = "MaterialIcons-Regular";

    struct Icon {
        std::string_view name;  // ours
        std::string_view glyph; // the font's
        char32_t codePoint;
    };

    static std::span<const Icon> Icons();
    // nullptr for an unknown name.
    static const Icon* Find(std::string_view name);
    // The icon's character as UTF-8; empty, with a warning, for an unknown name.
    static std::string Text(std::string_view name);
    // The label shows the icon (nothing, with a warning, for an unknown name).
    static void Show(Engine::Label& label, std::string_view name);
};
