#pragma once

#include "engine/ComponentOf.h"
#include "engine/ui/Label.h"
#include "game/ui/ILanguageManager.h"

#include <array>
#include <charconv>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {
class ComponentRegistry;
}

// The game's text label. Its content comes from the language table by key
// (with positional parameters) when a language manager is installed, and
// otherwise is the text set on it. It shows the content in upper case unless
// told otherwise, shrinks its font a point at a time until its measured width
// fits `m_MaxWidth`, and follows the class-wide active font and language
// (class-wide in the current runtime: a new runtime starts with none).
//
// Set the text through this class: Label::SetText on a base reference skips
// the upper-casing (the fitting still catches up before the frame's layout).
class TextLocalizable : public Engine::ComponentOf<TextLocalizable, Engine::Label> {
public:
    // A label's properties, and "localizableKey", "upperCase" and "maxWidth".
    static void Register(Engine::ComponentRegistry& registry);

    // Class-wide: every label switches to these when they are set (non-empty).
    static const std::string& activeFont();
    static void SetActiveFont(std::string font);
    static const std::string& activeLanguage();
    static void SetActiveLanguage(std::string code);
    // The language table; none is installed in the game.
    static const std::shared_ptr<ILanguageManager>& languageManager();
    static void SetLanguageManager(std::shared_ptr<ILanguageManager> manager);

    TextLocalizable() = default;
    TextLocalizable(const TextLocalizable& other);

    // The table text of `key`; nullopt without a manager, for an empty or an unknown key.
    static std::optional<std::string> LocalizedString(std::string_view key);

    void SetText(std::string value);

    const std::string& localizableKey() const { return m_LocalizableKey; }
    void SetLocalizableKey(std::string key);
    template <class... Args> void SetLocalizableKeyAndParams(std::string key, const Args&... args)
    {
        m_LocalizableKey = std::move(key);
        SetParams(args...);
    }
    // Each argument in its text form; a single array argument spreads its elements.
    template <class... Args> void SetParams(const Args&... args)
    {
        if constexpr (sizeof...(Args) == 1 && (IsArray<Args>::value && ...))
            (SetParamTexts(SpreadTexts(args)), ...);
        else
            SetParamTexts({ToText(args)...});
    }
    const std::vector<std::string>& parameters() const { return m_Params; }

    bool upperCase() const { return m_UpperCase; }
    // Re-cases the text last given, whichever of the two a description sets first.
    void SetUpperCase(bool value);

    float maxWidth() const { return m_MaxWidth; }
    void SetMaxWidth(float value) { UpdateMaxWidth(value); }
    // Restores the authored font size, then shrinks it until the text fits `value` (0 or less: no limit).
    void UpdateMaxWidth(float value);
    void UpdateDefaultFontSize(int fSize);
    void ResetFontSize();
    int defaultFontSize() const { return m_fontSize; }

    void OnLanguageChanged(std::string lng);
    const std::string& currentLanguage() const { return language; }
    // Shows the table text (or the current content), upper-cased when asked.
    void UpdateText();

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    struct ClassWide {
        std::string activeFont;
        std::string activeLanguage;
        std::shared_ptr<ILanguageManager> languageManager;
    };
    // The current runtime's (nothing set outside any runtime), and the same to change.
    static const ClassWide& Shared();
    static ClassWide& SharedToChange();

    template <class T> struct IsArray : std::false_type {};
    template <class T, class A> struct IsArray<std::vector<T, A>> : std::true_type {};
    template <class T, std::size_t N> struct IsArray<std::array<T, N>> : std::true_type {};
    template <class T, std::size_t N> struct IsArray<std::span<T, N>> : std::true_type {};

    template <class T> static std::string ToText(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_arithmetic_v<T>) {
            char buffer[64];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
            return std::string(buffer, end);
        } else {
            return std::string(std::string_view(value));
        }
    }
    template <class Array> static std::vector<std::string> SpreadTexts(const Array& values)
    {
        std::vector<std::string> texts;
        texts.reserve(values.size());
        for (const auto& value : values)
            texts.push_back(ToText(value));
        return texts;
    }

    void SetParamTexts(std::vector<std::string> texts);
    std::optional<std::string> LocalizedText() const;
    std::string Cased(std::string value) const;
    // The authored size is taken once, before anything shrinks it, so a
    // copy of a live label keeps its original's size.
    void CaptureFontSize();
    void RestoreFontSize();
    void Shrink();

    std::string m_LocalizableKey;
    std::vector<std::string> m_Params;
    bool m_UpperCase = true;
    float m_MaxWidth = 0.0f;
    int m_fontSize = 0;
    // The text as given to SetText, before casing.
    std::string m_givenText;
    std::string language;
};
