/*
 * Shows a label whose content comes from the language table or from SetText, cased and then shrunk
 * to a width limit. New content passes through Cased, then the base label, then Shrink, because
 * only the text really shown can be measured. Shrink can only lower the font size, so paths that
 * may allow a larger one first put back the authored size in m_fontSize. The font, language and
 * table to follow sit in one ClassWide object; FixedUpdate compares the label with it, and
 * LateUpdate fits once more and sleeps when the two agree.
 */
#include "game/ui/TextLocalizable.h"

#include "engine/Logger.h"
#include "engine/Runtime.h"
#include "engine/Unicode.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/EngineComponents.h"

#include <cmath>

namespace {

// Upper case outside rich-text tags, which the label only knows in lower case.
std::string ToUpperKeepingTags(std::string_view text, bool richText)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        // Each round upper-cases the text before a tag and copies the tag untouched: "Hi
        // <b>you</b>" becomes "HI <b>YOU</b>". Without rich text no tag is looked for and the
        // first round takes everything.
        const std::size_t tag = richText ? text.find('<') : std::string_view::npos;
        const std::size_t tagEnd = tag == std::string_view::npos ? tag : text.find('>', tag);
        // A '<' that is never closed counts as plain text, so "a < b" becomes "A < B".
        if (tagEnd == std::string_view::npos) {
            out += Engine::Unicode::ToUpper(text);
            break;
        }
        out += Engine::Unicode::ToUpper(text.substr(0, tag));
        out += text.substr(tag, tagEnd + 1 - tag);
        text.remove_prefix(tagEnd + 1);
    }
    return out;
}

// Composite formatting with positional arguments: "{0}", "{1,-5}", "{2:fmt}"
// (a text argument ignores the format), "{{" and "}}" for braces. nullopt
// when the text is malformed or names a missing argument.
std::optional<std::string> FormatPositional(std::string_view text, const std::vector<std::string>& args)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            if (i + 1 >= text.size() || text[i + 1] != '}')
                return std::nullopt;
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The item ends at the first '}'. For "{1,-5:x}" it is "1,-5:x", which the cuts below turn
        // into index "1" and alignment "-5".
        const std::size_t close = text.find('}', i);
        if (close == std::string_view::npos)
            return std::nullopt;
        std::string_view item = text.substr(i + 1, close - i - 1);
        // The format goes before the comma is looked for, so a comma inside it is not taken for an
        // alignment: "{0:0,0}" leaves just "0".
        if (const std::size_t colon = item.find(':'); colon != std::string_view::npos)
            item = item.substr(0, colon);
        std::string_view alignment;
        if (const std::size_t comma = item.find(','); comma != std::string_view::npos) {
            alignment = item.substr(comma + 1);
            item = item.substr(0, comma);
        }
        std::size_t index = 0;
        const auto parsed = std::from_chars(item.data(), item.data() + item.size(), index);
        // The digits must fill the whole item: "{}", "{ 0}" and "{0x}" all make the text
        // malformed.
        if (item.empty() || parsed.ec != std::errc() || parsed.ptr != item.data() + item.size() || index >= args.size())
            return std::nullopt;
        int width = 0;
        if (!alignment.empty()) {
            const auto aligned = std::from_chars(alignment.data(), alignment.data() + alignment.size(), width);
            if (aligned.ec != std::errc() || aligned.ptr != alignment.data() + alignment.size())
                return std::nullopt;
        }
        const std::string& arg = args[index];
        // The width counts bytes, sign aside. "ab" in "{0,5}" gets three spaces before it, in
        // "{0,-5}" three after. An argument longer than the width is kept whole; the comparison
        // also keeps the unsigned subtraction from wrapping.
        const std::size_t pad = static_cast<std::size_t>(std::abs(width)) > arg.size()
                                    ? static_cast<std::size_t>(std::abs(width)) - arg.size()
                                    : 0;
        if (width > 0)
            out.append(pad, ' ');
        out += arg;
        if (width < 0)
            out.append(pad, ' ');
        i = close;
    }
    return out;
}

bool IsBlank(std::string_view text)
{
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v')
            return false;
    return true;
}

} // namespace

// `language` is the one field of this class not copied: a copy starts with it empty and takes the
// active language, if one is set, in OnEnable or FixedUpdate.
TextLocalizable::TextLocalizable(const TextLocalizable& other)
    : ComponentOf<TextLocalizable, Engine::Label>(other), m_LocalizableKey(other.m_LocalizableKey),
      m_Params(other.m_Params), m_UpperCase(other.m_UpperCase), m_MaxWidth(other.m_MaxWidth),
      m_fontSize(other.m_fontSize), m_givenText(other.m_givenText)
{
}

const TextLocalizable::ClassWide& TextLocalizable::Shared()
{
    // Static, so the references the getters return stay valid when there is no ClassWide object to
    // read.
    static const ClassWide none;
    const ClassWide* shared = Engine::Runtime::FindCurrent<ClassWide>();
    return shared ? *shared : none;
}

// Has no fallback as Shared does, so a setter can't write into the empty object that all readers
// would then see.
TextLocalizable::ClassWide& TextLocalizable::SharedToChange() { return Engine::Runtime::Current().services().Get<ClassWide>(); }

const std::string& TextLocalizable::activeFont() { return Shared().activeFont; }
void TextLocalizable::SetActiveFont(std::string font) { SharedToChange().activeFont = std::move(font); }
const std::string& TextLocalizable::activeLanguage() { return Shared().activeLanguage; }
void TextLocalizable::SetActiveLanguage(std::string code) { SharedToChange().activeLanguage = std::move(code); }
const std::shared_ptr<ILanguageManager>& TextLocalizable::languageManager() { return Shared().languageManager; }
void TextLocalizable::SetLanguageManager(std::shared_ptr<ILanguageManager> manager)
{
    SharedToChange().languageManager = std::move(manager);
}

// Unlike LocalizedText, it logs nothing and leaves placeholders such as "{0}" unfilled.
std::optional<std::string> TextLocalizable::LocalizedString(std::string_view key)
{
    const std::shared_ptr<ILanguageManager>& languageManager = Shared().languageManager;
    if (!languageManager || key.empty() || !languageManager->HasKey(key))
        return std::nullopt;
    return languageManager->GetTextValue(key);
}

// nullopt makes UpdateText keep the text already shown. Having no manager or no key is normal and
// silent; an unknown key or a null text is logged.
std::optional<std::string> TextLocalizable::LocalizedText() const
{
    const std::shared_ptr<ILanguageManager>& languageManager = Shared().languageManager;
    if (!languageManager || m_LocalizableKey.empty())
        return std::nullopt;
    if (!languageManager->HasKey(m_LocalizableKey)) {
        Engine::Logger::Error("Wrong Localizable Key: " + m_LocalizableKey);
        return std::nullopt;
    }
    std::optional<std::string> value = languageManager->GetTextValue(m_LocalizableKey);
    if (!value) {
        Engine::Logger::Error("Text is NULL");
        return std::nullopt;
    }
    if (IsBlank(*value))
        Engine::Logger::Warning("Text is empty: " + m_LocalizableKey);
    // Without parameters the text skips formatting altogether, so "{{" stays two braces.
    if (m_Params.empty())
        return value;
    if (auto formatted = FormatPositional(*value, m_Params))
        return formatted;
    Engine::Logger::Error("Text of key " + m_LocalizableKey + " does not fit its " +
                          std::to_string(m_Params.size()) + " parameters, shown unformatted");
    return value;
}

std::string TextLocalizable::Cased(std::string value) const
{
    return m_UpperCase ? ToUpperKeepingTags(value, richText()) : value;
}

void TextLocalizable::SetText(std::string value)
{
    // Kept uncased, since upper-casing can't be undone: SetUpperCase(false) needs the original
    // letters.
    m_givenText = value;
    Label::SetText(Cased(std::move(value)));
    Shrink();
}

void TextLocalizable::SetUpperCase(bool value)
{
    if (m_UpperCase == value)
        return;
    // The flag changes before SetText, which reads it through Cased. With no text given yet, the
    // flag just waits for the next one.
    m_UpperCase = value;
    if (!m_givenText.empty())
        SetText(m_givenText);
}

void TextLocalizable::SetLocalizableKey(std::string key)
{
    m_LocalizableKey = std::move(key);
    UpdateText();
}

void TextLocalizable::SetParamTexts(std::vector<std::string> texts)
{
    m_Params = std::move(texts);
    UpdateText();
}

void TextLocalizable::UpdateText()
{
    std::string shown = Cased(LocalizedText().value_or(text()));
    if (shown == text())
        return;
    // The new text may be shorter than the one the size was shrunk for, so fitting starts again
    // from the authored size.
    if (m_fontSize > 0)
        SetFontSize(static_cast<float>(m_fontSize));
    Label::SetText(std::move(shown));
    Shrink();
}

void TextLocalizable::UpdateMaxWidth(float value)
{
    // NaN and infinity become 0, which Shrink takes as no limit.
    m_MaxWidth = std::isfinite(value) ? value : 0.0f;
    RestoreFontSize();
}

void TextLocalizable::UpdateDefaultFontSize(int fSize)
{
    m_fontSize = fSize;
    SetFontSize(static_cast<float>(fSize));
    Shrink();
}

void TextLocalizable::ResetFontSize() { RestoreFontSize(); }

void TextLocalizable::RestoreFontSize()
{
    // 0 means that no authored size has been taken yet, so there is nothing to go back to.
    if (m_fontSize > 0)
        SetFontSize(static_cast<float>(m_fontSize));
    Shrink();
}

void TextLocalizable::CaptureFontSize()
{
    if (m_fontSize <= 0)
        m_fontSize = static_cast<int>(std::lround(fontSize()));
}

void TextLocalizable::Shrink()
{
    if (m_MaxWidth <= 0.0f)
        return;
    // Must come before the loop, or a shrunken size would be taken for the authored one.
    CaptureFontSize();
    // If the width grows evenly with the size, a text 230 wide at size 40 and a limit of 200 stops
    // at 34 (195.5), as 35 still gives 201.25. The size check ends the loop for a text that fits
    // at no size.
    while (preferredWidth() > m_MaxWidth && fontSize() > 0.0f)
        SetFontSize(fontSize() - 1.0f);
}

void TextLocalizable::OnLanguageChanged(std::string lng)
{
    language = std::move(lng);
    UpdateText();
}

void TextLocalizable::Awake()
{
    CaptureFontSize();
    UpdateText();
}

void TextLocalizable::OnEnable()
{
    const ClassWide& shared = Shared();
    if (!shared.activeFont.empty())
        SetFont(shared.activeFont);
    if (!shared.activeLanguage.empty())
        language = shared.activeLanguage;
    // Comes after the font change, so the text is measured in the font it will be shown in.
    RestoreFontSize();
    UpdateText();
}

void TextLocalizable::FixedUpdate()
{
    const ClassWide& shared = Shared();
    if (!shared.activeFont.empty() && shared.activeFont != font()) {
        // The new font may be narrower, so the authored size comes back before Shrink measures
        // with it.
        if (m_fontSize > 0)
            SetFontSize(static_cast<float>(m_fontSize));
        SetFont(shared.activeFont);
        Shrink();
    }
    if (!shared.activeLanguage.empty() && shared.activeLanguage != language)
        OnLanguageChanged(shared.activeLanguage);
}

// Whatever changed the measured width (a font, a size, a text set through
// the base label) is fitted again before the frame's layout. Such a change
// runs a frame, so nothing needs one while the label follows the active font
// and language.
void TextLocalizable::LateUpdate()
{
    Shrink();
    const ClassWide& shared = Shared();
    // An empty active font or language counts as followed, because FixedUpdate ignores it too. On
    // a mismatch the label stays awake for FixedUpdate to catch up.
    if ((shared.activeFont.empty() || shared.activeFont == font()) &&
        (shared.activeLanguage.empty() || shared.activeLanguage == language))
        Sleep();
}

void TextLocalizable::Register(Engine::ComponentRegistry& registry)
{
    auto type = registry.Add<TextLocalizable>("TextLocalizable");
    Engine::EngineComponents::LabelProperties(type);
    type.Setter("localizableKey", &TextLocalizable::SetLocalizableKey)
        .Setter("upperCase", &TextLocalizable::SetUpperCase)
        .Setter("maxWidth", &TextLocalizable::SetMaxWidth);
}
