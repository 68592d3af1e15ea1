#pragma once

#include "engine/ComponentOf.h"

#include <string>

namespace Engine {
class ComponentRegistry;
class Label;
} // namespace Engine

// One row of a statistics block: an icon, a caption and a value.
class PopupStatisticsCell : public Engine::ComponentOf<PopupStatisticsCell> {
public:
    static void Register(Engine::ComponentRegistry& registry);

    // An icon of the icon font, by name.
    void SetIcon(const std::string& icon);
    void SetText(const std::string& text);
    void SetValue(const std::string& value);
    std::string text() const;
    std::string value() const;

private:
    Engine::Label* _imgIcon = nullptr;
    Engine::Label* _lblText = nullptr;
    Engine::Label* _lblValue = nullptr;
};
