/*
 * Floats and doubles are turned into text and back here by way of the C library. The to_chars
 * overloads all go to ToChars, which builds the text in a string with snprintf and lets Copy move
 * it into the caller's range. Shortest forms are found by trial: print with one digit more each
 * time until strtof or strtod gives the value back. The from_chars overloads go to FromChars,
 * which lets GeneralEnd mark where the number ends before the C library parses it. snprintf and
 * strtod follow the C locale setting, so the decimal point is '.' as long as the program keeps the
 * locale it starts in.
 */
#pragma once

// The web build's C++ library (emscripten's libc++ 13) has std::to_chars and std::from_chars
// for integers only. This gives it the floating-point forms the game uses, as the standard
// says them: the C locale, the shortest text that reads back to the same value when no
// precision is given, and from_chars' strict form (no leading space or '+', the whole
// general format, "inf" and "nan"). cmake/Web.cmake includes it in every source of the
// web build; nothing includes it by name.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {

namespace glyphica_charconv {

inline to_chars_result Copy(char* first, char* last, const char* text, std::size_t length)
{
    // A range exactly as long as the text is enough, since no terminating zero is written: "1.5"
    // fits 3 bytes. With 2 bytes nothing is written and the result points at `last`.
    if (static_cast<std::size_t>(last - first) < length)
        return {last, errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, errc()};
}

inline int Print(char* buffer, std::size_t size, const char* format, int precision, double value)
{
    // A float widens to double exactly, so one function serves both types. The result is the
    // length the whole text needs, even when `size` is smaller; ToChars measures with that.
    return std::snprintf(buffer, size, format, precision, value);
}

template <typename T> bool ReadsBack(const char* text, T value)
{
    // A float must be read back as a float: "0.1" read by strtod is not equal to 0.1f, so the
    // search would go on and add digits no float needs.
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, nullptr) == value;
    else
        return std::strtod(text, nullptr) == value;
}

// The fewest significant digits that read back to `value` in printf's %e form.
template <typename T> int ShortestPrecision(T value)
{
    char buffer[64];
    // 9 significant digits always bring a float back and 17 a double, so the last count is
    // returned without a trial.
    const int most = std::is_same_v<T, float> ? 9 : 17;
    for (int digits = 1; digits < most; ++digits) {
        // %e counts only the digits after the point, hence the minus one. For 0.25, one digit
        // fails and two print "2.5e-01", which reads back, so the answer is 2.
        Print(buffer, sizeof buffer, "%.*e", digits - 1, value);
        if (ReadsBack(buffer, value))
            return digits;
    }
    return most;
}

// The shortest fixed text: the fewest decimals that read back.
template <typename T> std::string ShortestFixed(T value)
{
    // The largest double has 309 digits before the point and, being a whole number, stops at 0
    // decimals; the smallest needs 324 decimals. Either fits with its sign and terminator.
    char buffer[512];
    // Neighbouring doubles are at least about 4.9e-324 apart, so 324 decimals tell any two apart
    // and a finite value returns before the limit.
    for (int decimals = 0; decimals < 400; ++decimals) {
        Print(buffer, sizeof buffer, "%.*f", decimals, value);
        if (ReadsBack(buffer, value))
            return buffer;
    }
    return buffer;
}

template <typename T> std::string ShortestScientific(T value)
{
    char buffer[64];
    Print(buffer, sizeof buffer, "%.*e", ShortestPrecision(value) - 1, value);
    return buffer;
}

// `plain`: the overload without a format, which takes the shorter of fixed and scientific.
template <typename T> to_chars_result ToChars(char* first, char* last, T value, bool plain, chars_format format,
                                              bool shortest, int precision)
{
    // These must leave before the searches below, since a NaN equals nothing and would never read
    // back. Its sign comes from signbit because `value < 0` is false for it.
    if (std::isnan(value) || std::isinf(value)) {
        const char* text = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
        return Copy(first, last, text, std::strlen(text));
    }
    std::string text;
    if (plain) {
        const std::string fixed = ShortestFixed(value), scientific = ShortestScientific(value);
        // 100000 is "100000" or "1e+05", so the scientific text wins by one character; 10000 and
        // "1e+04" are both five long, so the fixed one stays.
        text = scientific.size() < fixed.size() ? scientific : fixed; // fixed on a tie
    } else if (shortest && format != chars_format::general) {
        text = format == chars_format::fixed ? ShortestFixed(value) : ShortestScientific(value);
    } else {
        if (shortest)
            precision = ShortestPrecision(value);
        const char* pattern = format == chars_format::fixed        ? "%.*f"
                              : format == chars_format::scientific ? "%.*e"
                                                                   : "%.*g";
        // The first call only measures. The second needs one byte more for snprintf's terminator,
        // which the last resize cuts off again.
        const int length = Print(nullptr, 0, pattern, precision, value);
        text.resize(static_cast<std::size_t>(length) + 1);
        Print(text.data(), text.size(), pattern, precision, value);
        text.resize(static_cast<std::size_t>(length));
    }
    return Copy(first, last, text.data(), text.size());
}

inline bool SameLetters(const char* first, const char* last, const char* word)
{
    const std::size_t length = std::strlen(word);
    if (static_cast<std::size_t>(last - first) < length)
        return false;
    // Setting bit 0x20 turns an ASCII capital into its small letter ('I' 0x49 becomes 'i' 0x69),
    // so `word` must be given in small letters. The length test above keeps the reads inside the
    // range.
    for (std::size_t i = 0; i < length; ++i)
        if ((first[i] | 0x20) != word[i])
            return false;
    return true;
}

// The end of the longest text in from_chars' general form at `first`; `first` for none.
inline const char* GeneralEnd(const char* first, const char* last)
{
    const char* at = first;
    if (at != last && *at == '-')
        ++at;
    // The longer word is tried first; otherwise "infinity" would end after "inf".
    if (SameLetters(at, last, "infinity"))
        return at + 8;
    if (SameLetters(at, last, "inf"))
        return at + 3;
    if (SameLetters(at, last, "nan")) {
        const char* end = at + 3;
        if (end != last && *end == '(') {
            const char* close = end + 1;
            while (close != last && (std::isalnum(static_cast<unsigned char>(*close)) || *close == '_'))
                ++close;
            // Without the closing bracket only the three letters count: "nan(ab" ends before the
            // '('.
            if (close != last && *close == ')')
                return close + 1;
        }
        return end;
    }
    const auto digit = [last](const char* p) { return p != last && *p >= '0' && *p <= '9'; };
    const char* digitsStart = at;
    while (digit(at))
        ++at;
    // One digit on either side of the point is enough: "5." and ".5" are numbers, "." and "-" are
    // not.
    bool any = at != digitsStart;
    if (at != last && *at == '.') {
        const char* fraction = ++at;
        while (digit(at))
            ++at;
        any = any || at != fraction;
    }
    if (!any)
        return first;
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-'))
            ++exponent;
        // An exponent counts only if it has a digit, so "2e+" ends after the "2" and the rest is
        // left to the caller.
        if (digit(exponent)) {
            while (digit(exponent))
                ++exponent;
            at = exponent;
        }
    }
    return at;
}

template <typename T> from_chars_result FromChars(const char* first, const char* last, T& value)
{
    const char* end = GeneralEnd(first, last);
    if (end == first)
        return {first, errc::invalid_argument};
    // strtod needs a terminating zero, which the caller's range may lack. The copy also holds it
    // to what GeneralEnd accepted: of "0x10" it sees just "0", not a hexadecimal number.
    const std::string text(first, end);
    // The C library sets errno on failure but does not clear it on success, so an old ERANGE would
    // look like this call's.
    errno = 0;
    T parsed;
    if constexpr (std::is_same_v<T, float>)
        parsed = std::strtof(text.c_str(), nullptr);
    else
        parsed = std::strtod(text.c_str(), nullptr);
    // `value` keeps what it had, while the pointer still moves past the number, as with "1e999".
    if (errno == ERANGE)
        return {end, errc::result_out_of_range};
    value = parsed;
    return {end, errc()};
}

} // namespace glyphica_charconv

// The float goes on as a float, so 0.1f gives "0.1" and not the longer digits of its double.
inline to_chars_result to_chars(char* first, char* last, float value)
{
    return glyphica_charconv::ToChars(first, last, value, true, chars_format::general, true, 0);
}
inline to_chars_result to_chars(char* first, char* last, double value)
{
    return glyphica_charconv::ToChars(first, last, value, true, chars_format::general, true, 0);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format)
{
    return glyphica_charconv::ToChars(first, last, value, false, format, true, 0);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format)
{
    return glyphica_charconv::ToChars(first, last, value, false, format, true, 0);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision)
{
    return glyphica_charconv::ToChars(first, last, value, false, format, false, precision);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision)
{
    return glyphica_charconv::ToChars(first, last, value, false, format, false, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general)
{
    return glyphica_charconv::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general)
{
    return glyphica_charconv::FromChars(first, last, value);
}

} // namespace std
