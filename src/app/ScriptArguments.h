#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// The words after a headless driver command, read strictly and in order. A word
// that is missing or does not read as asked, or anything left after the last one,
// fails the line; so does what the command itself refuses. The reason is kept for
// the driver's one line about the failed line.
class ScriptArguments {
public:
    explicit ScriptArguments(std::string_view text) : _text(text) {}

    // The next word; `what` names it in the reason when there is none.
    std::optional<std::string> Word(std::string_view what);
    // The next word as a plain decimal number from `min` to `max` (Engine::StrictNumber).
    std::optional<double> Number(std::string_view what, double min, double max);
    // The next word, one of `choices`.
    std::optional<std::string> Choice(std::initializer_list<std::string_view> choices);
    // All that is left, spaces inside kept (an element's name, a file); none when nothing is.
    std::optional<std::string> Rest(std::string_view what);
    // Whether nothing is left; when something is, that is the reason.
    bool End();

    // The arguments do not fit the command (its usage goes with the reason); returns false.
    bool Refuse(std::string reason);
    // Refuses `word`, which is not `what`.
    bool Expected(std::string_view what, std::string_view word);
    // The command could not do what they ask now; returns false.
    bool Fail(std::string reason);

    const std::string& reason() const { return _reason; }
    // Whether the reason is about the arguments, not the moment.
    bool refused() const { return _refused; }

    // Text from the script as it goes into a reason: in quotes, on one line, control
    // characters escaped and bytes that are not UTF-8 replaced.
    static std::string Quoted(std::string_view text);
    // A limit as the reasons write it: 86400, 0.5.
    static std::string Limit(double value);

private:
    // The next word's place, after the white space before it.
    std::size_t NextWord() const;

    std::string_view _text;
    std::size_t _at = 0;
    std::string _reason;
    bool _refused = false;
};
