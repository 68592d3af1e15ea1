/*
 * Reads a command's words from left to right with one cursor, `_at`, over text the caller must
 * keep alive, since only a view is held. Word, Number, Choice and Rest move the cursor, and a
 * command finishes with End to catch leftovers. Failures go through Refuse, Expected or Fail, and
 * the latest one replaces the reason before it.
 */
#include "app/ScriptArguments.h"

#include "engine/StrictNumber.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace {
// What separates words; a line that ends in "\r\n" ends in white space.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
} // namespace

std::size_t ScriptArguments::NextWord() const
{
    std::size_t at = _at;
    while (at < _text.size() && IsSpace(_text[at]))
        ++at;
    return at;
}

std::optional<std::string> ScriptArguments::Word(std::string_view what)
{
    const std::size_t start = NextWord();
    std::size_t end = start;
    while (end < _text.size() && !IsSpace(_text[end]))
        ++end;
    // Only white space was left; the cursor stays where it was.
    if (start == end) {
        Refuse("expected " + std::string(what));
        return std::nullopt;
    }
    _at = end;
    return std::string(_text.substr(start, end - start));
}

std::optional<double> ScriptArguments::Number(std::string_view what, double min, double max)
{
    // Word has already moved the cursor, so a word that is no valid number is used up all the
    // same.
    const auto word = Word(what);
    if (!word)
        return std::nullopt;
    const auto value = Engine::StrictNumber::Decimal(*word, min, max);
    if (!value)
        Expected(std::string(what) + " from " + Limit(min) + " to " + Limit(max), *word);
    return value;
}

std::optional<std::string> ScriptArguments::Choice(std::initializer_list<std::string_view> choices)
{
    std::string names;
    std::size_t left = choices.size();
    // `left` counts the choices still to come, which picks the separator: three names read "a, b
    // or c".
    for (const std::string_view choice : choices)
        names += std::string(choice) + (--left > 1 ? ", " : left == 1 ? " or " : "");
    const auto word = Word(names);
    if (word && std::find(choices.begin(), choices.end(), *word) == choices.end()) {
        Expected(names, *word);
        return std::nullopt;
    }
    return word;
}

std::optional<std::string> ScriptArguments::Rest(std::string_view what)
{
    // Trims the end but never goes back past the cursor. For " Play  Button \r" the result is
    // "Play  Button", its inner spaces kept.
    std::size_t end = _text.size();
    while (end > _at && IsSpace(_text[end - 1]))
        --end;
    const std::size_t start = NextWord();
    if (start >= end) {
        Refuse("expected " + std::string(what));
        return std::nullopt;
    }
    _at = _text.size();
    return std::string(_text.substr(start, end - start));
}

bool ScriptArguments::End()
{
    const std::size_t start = NextWord();
    if (start >= _text.size())
        return true;
    return Refuse("expected nothing more, not " + Quoted(_text.substr(start)));
}

bool ScriptArguments::Refuse(std::string reason)
{
    // The fixed false lets a caller fail and return in one statement.
    _reason = std::move(reason);
    _refused = true;
    return false;
}

bool ScriptArguments::Expected(std::string_view what, std::string_view word)
{
    return Refuse("expected " + std::string(what) + ", not " + Quoted(word));
}

bool ScriptArguments::Fail(std::string reason)
{
    _reason = std::move(reason);
    _refused = false;
    return false;
}

std::string ScriptArguments::Quoted(std::string_view text)
{
    // JSON quoting does the escaping. The false keeps letters outside ASCII readable, and
    // `replace` is needed because dump would otherwise throw on invalid UTF-8.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ScriptArguments::Limit(double value)
{
    char text[32];
    // Without a format to_chars writes the shortest text that reads back as the same value, which
    // fits in 32 characters for any double.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}
