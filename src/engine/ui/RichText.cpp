/*
 * Scans the text once for tags and keeps the open colours on a stack, whose top tints the text
 * being gathered. Text goes into the runs when a valid tag or the end is reached, so anything else
 * that looks like a tag stays in it. Strip joins the runs of the same parse.
 */
#include "engine/ui/RichText.h"

#include <optional>

namespace Engine {

namespace {
constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// Appends to the last run when its colour matches, so runs stay as few as possible.
void Append(std::vector<TextRun>& runs, std::string_view text, const std::optional<Color>& color)
{
    // Adjacent tags have no text between them and must not leave an empty run.
    if (text.empty())
        return;
    if (!runs.empty() && runs.back().tinted == color.has_value() && (!color || runs.back().color == *color)) {
        runs.back().text.append(text);
        return;
    }
    TextRun run;
    run.text = std::string(text);
    run.tinted = color.has_value();
    if (color)
        run.color = *color;
    runs.push_back(std::move(run));
}
} // namespace

std::vector<TextRun> RichText::Parse(std::string_view text)
{
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    auto current = [&]() { return stack.empty() ? std::optional<Color>() : std::optional<Color>(stack.back()); };
    std::size_t plainStart = 0;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = text.substr(at);
        std::size_t tagLength = 0;
        // A closing tag with no colour open fails this test and stays as text.
        if (rest.starts_with(kClose) && !stack.empty()) {
            Append(runs, text.substr(plainStart, at - plainStart), current());
            stack.pop_back();
            tagLength = kClose.size();
        } else if (rest.starts_with(kOpen)) {
            // Without a closing bracket the value is empty, fails the '#' test below and leaves
            // the tag as text, so end is used only when it was found.
            const std::size_t end = rest.find('>');
            std::string_view value = end == std::string_view::npos ? std::string_view() : rest.substr(kOpen.size(), end - kOpen.size());
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            if (const auto color = value.starts_with('#') ? Color::FromHex(value) : std::nullopt) {
                Append(runs, text.substr(plainStart, at - plainStart), current());
                stack.push_back(*color);
                tagLength = end + 1;
            }
        }
        if (tagLength == 0) {
            // Steps past the bracket alone: plainStart stays, so the bracket is part of the next
            // piece, and a tag starting right after it is still found.
            ++at;
            continue;
        }
        at += tagLength;
        plainStart = at;
    }
    Append(runs, text.substr(plainStart), current());
    return runs;
}

std::string RichText::Strip(std::string_view text)
{
    std::string plain;
    for (const TextRun& run : Parse(text))
        plain += run.text;
    return plain;
}

} // namespace Engine
