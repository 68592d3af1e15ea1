#pragma once

#include "engine/ComponentOf.h"
#include "engine/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextLine.h"

#include <string>
#include <vector>

namespace Engine {

class IFontMetrics;
class Runtime;

// Text drawn inside the object's rectangle: one line, or words wrapped to
// the rectangle's width. With rich text, colour tags tint parts of it. Text
// is measured with the runtime's font metrics, so layout is the same with
// and without a window. It is drawn at its font size times the screen's text
// scale (the player's larger text), unless it is sized by a layout of its own
// that already allows for that, or is a pictogram sized to its box (scalesWithText
// false). Text on one line grows only as far as its box allows, never below its
// written size; wrapped text grows and wraps.
class Label : public ComponentOf<Label, Graphic>, public ILayoutElement {
public:
    enum class HorizontalAlignment { Left, Center, Right };
    enum class VerticalAlignment { Top, Middle, Bottom };

    Label() = default;
    Label(const Label& other);

    const Label* asLabel() const override { return this; }

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    // Empty: the default font.
    const std::string& font() const { return _font; }
    void SetFont(std::string font);
    // As written; drawn and measured at shownFontSize.
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size);
    bool scalesWithText() const { return _scalesWithText; }
    void SetScalesWithText(bool value);
    float shownFontSize() const;
    // The screen's text scale becomes `scale`, and every label of the runtime is laid out again.
    static void ScaleText(Runtime& runtime, float scale);
    bool richText() const { return _richText; }
    void SetRichText(bool value);
    bool wordWrap() const { return _wordWrap; }
    void SetWordWrap(bool value);
    HorizontalAlignment horizontalAlignment() const { return _horizontal; }
    VerticalAlignment verticalAlignment() const { return _vertical; }
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);

    // Width of the widest line without wrapping, and the height of the text
    // at the current width.
    float preferredWidth() const;
    float preferredHeight() const;
    float lineHeight() const;

    // The text laid out in the current rectangle (local space).
    const std::vector<TextLine>& lines() const;
    // The colour a run is drawn in, given the label's effective colour.
    static Color RunColor(const TextRun& run, Color labelColor);

    LayoutSizes GetLayoutSizes(int axis) const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();
    const IFontMetrics& Metrics() const;
    const std::vector<TextRun>& Runs() const;
    // At the size shown (set by lines()).
    float Measure(std::string_view text) const;
    // The written size times the screen's text scale, when the label follows it.
    float ScaledSize() const;
    // What it is drawn at in a box that wide.
    float FittedSize(float boxWidth) const;
    float WidestLine(float size) const;
    void Layout() const;

    std::string _text;
    std::string _font;
    float _fontSize = 40.0f;
    bool _scalesWithText = true;
    bool _richText = true;
    bool _wordWrap = false;
    HorizontalAlignment _horizontal = HorizontalAlignment::Center;
    VerticalAlignment _vertical = VerticalAlignment::Middle;

    // Caches, rebuilt when the text, its style, the rectangle or the metrics change.
    mutable std::vector<TextRun> _runs;
    mutable bool _runsValid = false;
    mutable float _preferredWidth = -1.0f;
    mutable std::vector<TextLine> _lines;
    mutable bool _linesValid = false;
    mutable Rect _linesRect;
    mutable const IFontMetrics* _metricsUsed = nullptr;
    mutable float _textScaleUsed = 1.0f;
    mutable float _shownSize = 40.0f;
};

} // namespace Engine
