/*
 * Decodes UTF-8 one code point at a time through utf8proc and classifies or upper-cases the
 * result. ToUpper is driven by Next, which moves the offset only on success, so the caller must
 * step over a bad byte itself.
 */
#include "engine/Unicode.h"

#include <utf8proc.h>

namespace Engine {

std::optional<char32_t> Unicode::Next(std::string_view text, std::size_t& at)
{
    if (at >= text.size())
        return std::nullopt;
    utf8proc_int32_t point = -1;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at);
    const utf8proc_ssize_t length = utf8proc_iterate(bytes, static_cast<utf8proc_ssize_t>(text.size() - at), &point);
    if (length <= 0 || point < 0)
        return std::nullopt;
    at += static_cast<std::size_t>(length);
    return static_cast<char32_t>(point);
}

bool Unicode::IsLetter(char32_t point)
{
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(point))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
        return true;
    default:
        return false;
    }
}

bool Unicode::IsWhitespace(char32_t point)
{
    // These are control characters by general category, so the separator cases below would miss
    // them.
    if ((point >= 0x09 && point <= 0x0D) || point == 0x85)
        return true;
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(point))) {
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
        return true;
    default:
        return false;
    }
}

std::string Unicode::ToUpper(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const auto point = Next(text, at);
        if (!point) {
            // Next left the offset in place; copying one byte and moving on keeps the loop from
            // stalling and retries decoding at the following byte.
            out += text[at++];
            continue;
        }
        // Four bytes hold the longest UTF-8 form. The upper case may differ in length from the
        // source, so the output size can differ too.
        utf8proc_uint8_t encoded[4];
        const utf8proc_ssize_t length =
            utf8proc_encode_char(utf8proc_toupper(static_cast<utf8proc_int32_t>(*point)), encoded);
        if (length > 0)
            out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(length));
        else
            out.append(text.substr(start, at - start));
    }
    return out;
}

} // namespace Engine
