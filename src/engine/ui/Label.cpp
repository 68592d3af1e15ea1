/*
 * Lays text out as lines of coloured runs and keeps the results until something they depend on
 * changes. The setters drop the caches and do no measuring; the work happens when a size or the
 * lines are asked for. lines() is the centre of it: Metrics() first drops what was measured with
 * other metrics or another text scale, FittedSize then picks the size for the rectangle, and
 * Layout breaks and places the text at that size. This order matters, because Layout measures with
 * the _shownSize set just before it.
 */
#include "engine/ui/Label.h"

#include "engine/Runtime.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t'; }
} // namespace

// Only the settings are copied. The caches keep their defaults and count as invalid, so the copy
// is measured for its own rectangle. A new setting has to be added to this list, or copies will
// silently get its default.
Label::Label(const Label& other)
    : ComponentOf<Label, Graphic>(other), _text(other._text), _font(other._font), _fontSize(other._fontSize),
      _scalesWithText(other._scalesWithText), _richText(other._richText), _wordWrap(other._wordWrap), _horizontal(other._horizontal), _vertical(other._vertical)
{
}

void Label::OnEnable() { LayoutRebuilder::MarkLayoutDirty(gameObject()); }
void Label::OnDisable() { LayoutRebuilder::MarkLayoutDirty(gameObject()); }

void Label::Changed()
{
    // Text, font and size share this one reset. A negative _preferredWidth means not measured yet,
    // as 0 is a valid width for empty text.
    _runsValid = false;
    _linesValid = false;
    _preferredWidth = -1.0f;
    LayoutRebuilder::MarkLayoutDirty(gameObject());
    SceneVersion::LooksChanged();
}

void Label::SetText(std::string text)
{
    if (text == _text)
        return;
    _text = std::move(text);
    Changed();
}

void Label::SetFont(std::string font)
{
    if (font == _font)
        return;
    _font = std::move(font);
    Changed();
}

void Label::SetFontSize(float size)
{
    size = std::isfinite(size) ? std::max(0.0f, size) : 0.0f;
    if (size == _fontSize)
        return;
    _fontSize = size;
    Changed();
}

void Label::SetScalesWithText(bool value)
{
    if (value == _scalesWithText)
        return;
    _scalesWithText = value;
    Changed();
}

float Label::ScaledSize() const { return _scalesWithText ? _fontSize * Runtime::Current().screen().textScale() : _fontSize; }

float Label::shownFontSize() const
{
    // Called for its effect: it brings _shownSize up to date with the rectangle, metrics and text
    // scale.
    lines();
    return _shownSize;
}

float Label::FittedSize(float boxWidth) const
{
    const float scaled = ScaledSize();
    if (_wordWrap || scaled <= _fontSize || boxWidth <= 0.0f)
        return scaled;
    // One line grows only as far as its box allows, never below its written size.
    float size = scaled;
    for (int step = 0; step < 8 && size > _fontSize && WidestLine(size) > boxWidth; ++step)
        size = std::max(_fontSize, size * std::min(0.98f, boxWidth / WidestLine(size)));
    return size;
}

float Label::WidestLine(float size) const
{
    float widest = 0.0f, line = 0.0f;
    // A line can go on from one run into the next, so `line` is carried over and reset only at a
    // newline. For the runs "ab\ncd" and "ef" the candidates are "ab" and "cd" plus "ef".
    for (const TextRun& run : Runs()) {
        std::string_view rest = run.text;
        for (std::size_t cut; (cut = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(cut + 1)) {
            widest = std::max(widest, line + Metrics().MeasureWidth(_font, rest.substr(0, cut), size));
            line = 0.0f;
        }
        line += Metrics().MeasureWidth(_font, rest, size);
    }
    return std::max(widest, line);
}

void Label::ScaleText(Runtime& runtime, float scale)
{
    runtime.screen().SetTextScale(scale);
    // Metrics() would notice the new scale only when a label is next asked. Changed() also marks
    // the layout dirty, so sizes that depend on the text are worked out again.
    for (Label* label : runtime.FindObjectsOfType<Label>(true))
        label->Changed();
}

void Label::SetRichText(bool value)
{
    if (value == _richText)
        return;
    _richText = value;
    Changed();
}

void Label::SetWordWrap(bool value)
{
    if (value == _wordWrap)
        return;
    _wordWrap = value;
    Changed();
}

void Label::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical)
{
    if (horizontal == _horizontal && vertical == _vertical)
        return;
    _horizontal = horizontal;
    _vertical = vertical;
    // Alignment moves the lines without changing the text's width or height, so the preferred
    // width stays valid and no layout is marked dirty.
    _linesValid = false;
    SceneVersion::LooksChanged();
}

const IFontMetrics& Label::Metrics() const
{
    Runtime& runtime = Runtime::Current();
    const IFontMetrics& metrics = runtime.fontMetrics();
    // The metrics and the text scale change without telling the label, so they are compared at
    // each use. Code that reads _preferredWidth or _linesValid must call this first, or it may
    // return results for the old ones.
    if (&metrics != _metricsUsed || runtime.screen().textScale() != _textScaleUsed) {
        _metricsUsed = &metrics;
        _textScaleUsed = runtime.screen().textScale();
        _preferredWidth = -1.0f;
        _linesValid = false;
    }
    return metrics;
}

const std::vector<TextRun>& Label::Runs() const
{
    if (!_runsValid) {
        if (_richText) {
            _runs = RichText::Parse(_text);
        } else {
            // Without rich text the whole string is one run, so any tags in it are shown as
            // written.
            _runs.assign(1, TextRun{});
            _runs[0].text = _text;
        }
        _runsValid = true;
    }
    return _runs;
}

float Label::Measure(std::string_view text) const { return Metrics().MeasureWidth(_font, text, _shownSize); }

float Label::lineHeight() const { return Metrics().LineHeight(_font, shownFontSize()); }

// At the full scale: a layout that sizes the box gives the text all the room it asks for.
float Label::preferredWidth() const
{
    Metrics();
    if (_preferredWidth < 0.0f)
        _preferredWidth = WidestLine(ScaledSize());
    return _preferredWidth;
}

// With wrapping, the number of lines depends on the rectangle's current width, so the width has to
// be settled before this is read. Three lines of 48 give 144; empty text has no lines and gives 0.
float Label::preferredHeight() const { return static_cast<float>(lines().size()) * lineHeight(); }

Color Label::RunColor(const TextRun& run, Color labelColor)
{
    // A tag replaces the label's colour but not its fading: a run alpha of 0.5 under a label alpha
    // of 0.5 is drawn at 0.25.
    return run.tinted ? run.color.WithAlpha(run.color.a * labelColor.a) : labelColor;
}

LayoutSizes Label::GetLayoutSizes(int axis) const
{
    const float preferred = axis == 0 ? preferredWidth() : preferredHeight();
    return {0.0f, preferred, -1.0f};
}

const std::vector<TextLine>& Label::lines() const
{
    const Rect rect = rectTransform().rect();
    Metrics();
    // The rectangle is compared here because nothing tells the label when it is resized or its
    // pivot moves.
    if (!_linesValid || !(rect == _linesRect)) {
        _linesRect = rect;
        _shownSize = FittedSize(rect.width);
        Layout();
        _linesValid = true;
    }
    return _lines;
}

// Lays the text out as lines of runs: breaks at newlines, and with wrapping
// also between words where the next word would cross the right edge.
void Label::Layout() const
{
    // The plain text with the run each byte came from.
    const auto& runs = Runs();
    std::string plain;
    std::vector<std::uint16_t> owner;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        plain += runs[i].text;
        // resize fills only the bytes just added, so the runs "ab" and "c" give the owners 0, 0,
        // 1. Indices are stored in 16 bits; runs past 65535 take the style of that run rather than
        // wrapping round to an early one.
        owner.resize(plain.size(), static_cast<std::uint16_t>(std::min<std::size_t>(i, 0xFFFF)));
    }

    // Measures run by run, just as emit adds up its pieces, so the width tested for wrapping is
    // the width the line ends up with.
    auto measureRange = [&](std::size_t begin, std::size_t end) {
        float width = 0.0f;
        for (std::size_t at = begin; at < end;) {
            std::size_t next = at;
            while (next < end && owner[next] == owner[at])
                ++next;
            width += Measure(std::string_view(plain).substr(at, next - at));
            at = next;
        }
        return width;
    };

    _lines.clear();
    // The loop below would otherwise give empty text one empty line, and with it a height.
    if (plain.empty())
        return;
    auto emit = [&](std::size_t begin, std::size_t end) {
        TextLine line;
        for (std::size_t at = begin; at < end;) {
            std::size_t next = at;
            while (next < end && owner[next] == owner[at])
                ++next;
            // The copy keeps the source run's style; only its text and place are replaced. run.x
            // is the width of the line so far.
            TextRun run = runs[owner[at]];
            run.text = plain.substr(at, next - at);
            run.x = line.width;
            run.width = Measure(run.text);
            line.width += run.width;
            line.runs.push_back(std::move(run));
            at = next;
        }
        _lines.push_back(std::move(line));
    };

    const float maxWidth = _linesRect.width;
    std::size_t lineStart = 0;
    // The end itself is included so that a final newline opens an empty last line: "a\n" gives two
    // lines.
    while (lineStart <= plain.size()) {
        std::size_t hardEnd = plain.find('\n', lineStart);
        if (hardEnd == std::string::npos)
            hardEnd = plain.size();
        std::size_t begin = lineStart;
        if (_wordWrap && maxWidth > 0.0f) {
            // Greedy: take words while the line (without trailing spaces) still fits.
            while (true) {
                std::size_t fitEnd = begin, at = begin;
                while (at < hardEnd) {
                    std::size_t wordEnd = at;
                    while (wordEnd < hardEnd && IsSpace(plain[wordEnd]))
                        ++wordEnd;
                    while (wordEnd < hardEnd && !IsSpace(plain[wordEnd]))
                        ++wordEnd;
                    // The first word is taken even if it is too wide, which leaves it on a line of
                    // its own and keeps the loop advancing. With characters 10 wide and a limit of
                    // 50, "aa bb cc" takes "aa" (20) and "aa bb" (50), then stops at 80 and leaves
                    // "cc" for the next line.
                    if (fitEnd > begin && measureRange(begin, wordEnd) > maxWidth)
                        break;
                    fitEnd = at = wordEnd;
                }
                if (fitEnd >= hardEnd) {
                    break;
                }
                emit(begin, fitEnd);
                begin = fitEnd;
                // The spaces at the break belong to neither line, so the next one does not start
                // indented.
                while (begin < hardEnd && IsSpace(plain[begin]))
                    ++begin;
            }
        }
        emit(begin, hardEnd);
        lineStart = hardEnd + 1;
    }

    const float height = Metrics().LineHeight(_font, _shownSize);
    const float total = height * static_cast<float>(_lines.size());
    const Rect& r = _linesRect;
    // y points up, so lines go down from `top`. For a box from 0 to 100 and two lines of 30,
    // Middle starts at 50 + 30 = 80 and puts the lines at 80 and 50; Bottom puts them at 60 and
    // 30. Text taller than the box runs over both edges equally with Middle.
    float top = r.yMax();
    if (_vertical == VerticalAlignment::Middle)
        top = r.center().y + total * 0.5f;
    else if (_vertical == VerticalAlignment::Bottom)
        top = r.y + total;
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        TextLine& line = _lines[i];
        float left = r.x;
        if (_horizontal == HorizontalAlignment::Center)
            left = r.center().x - line.width * 0.5f;
        else if (_horizontal == HorizontalAlignment::Right)
            left = r.xMax() - line.width;
        line.origin = {left, top - height * static_cast<float>(i)};
    }
}

} // namespace Engine
