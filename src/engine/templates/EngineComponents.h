#pragma once

#include "engine/templates/ComponentTypeBuilder.h"
#include "engine/ui/Label.h"

namespace Engine {

class ComponentRegistry;

// The engine's components as descriptions name them: canvas, canvas scaler,
// image, label, fade group, mask, layout groups and elements, content size
// fitter, scroll view, button and audio source (docs/templates.md lists their
// properties).
class EngineComponents {
public:
    static void Register(ComponentRegistry& registry);

    // The properties every graphic has, for classes built on one.
    template <class T> static void GraphicProperties(ComponentTypeBuilder<T>& type)
    {
        type.Setter("color", &Graphic::SetColor)
            .Setter("alpha", &Graphic::SetAlpha)
            .Setter("raycastTarget", &Graphic::SetRaycastTarget);
    }

    // A label's, for classes built on one (the UI kit's localizable text).
    template <class T> static void LabelProperties(ComponentTypeBuilder<T>& type)
    {
        GraphicProperties(type);
        type.template Value<std::string>("text", [](T& self, const std::string& text) { self.SetText(text); })
            .template CheckedValue<std::string>("font", &EngineComponents::CheckFont,
                                                [](T& self, const std::string& font) { self.SetFont(font); })
            .Setter("fontSize", &Label::SetFontSize)
            .Setter("scalesWithText", &Label::SetScalesWithText)
            .Setter("richText", &Label::SetRichText)
            .Setter("wordWrap", &Label::SetWordWrap)
            .template Enum<Label::HorizontalAlignment>(
                "alignment",
                [](T& self, Label::HorizontalAlignment value) { self.SetAlignment(value, self.verticalAlignment()); },
                {{"Left", Label::HorizontalAlignment::Left},
                 {"Center", Label::HorizontalAlignment::Center},
                 {"Right", Label::HorizontalAlignment::Right}})
            .template Enum<Label::VerticalAlignment>(
                "verticalAlignment",
                [](T& self, Label::VerticalAlignment value) { self.SetAlignment(self.horizontalAlignment(), value); },
                {{"Top", Label::VerticalAlignment::Top},
                 {"Middle", Label::VerticalAlignment::Middle},
                 {"Bottom", Label::VerticalAlignment::Bottom}});
    }

private:
    // Fonts come from the packaged ones only; the default one is named by none.
    static bool CheckFont(const std::string& font, std::string& error);
};

} // namespace Engine
