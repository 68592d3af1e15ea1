#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// What the game needs to know of Unicode text, from utf8proc's tables: code points, letters,
// white space and upper case. The rest of the program asks here, never the library itself.
class Unicode {
public:
    // Decodes the code point at `at` and moves past it; nullopt, `at` unchanged, for bytes
    // that are not UTF-8 (overlong forms and surrogates included).
    static std::optional<char32_t> Next(std::string_view text, std::size_t& at);
    // A letter of any script (general categories Lu, Ll, Lt, Lm and Lo).
    static bool IsLetter(char32_t point);
    // White space: the space separators, line and paragraph separators, tab to carriage return and NEL.
    static bool IsWhitespace(char32_t point);
    // Every code point in its upper case, one for one ("ß" gives "ẞ", never "SS"); bytes
    // that are not UTF-8 are copied as they are.
    static std::string ToUpper(std::string_view text);
};

} // namespace Engine
