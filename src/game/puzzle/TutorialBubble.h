#pragma once

#include "engine/ComponentOf.h"

#include <string>

namespace Engine {
class ComponentRegistry;
class FadeGroup;
class Label;
} // namespace Engine

// The tutorial's speech bubble over the board: one short instruction at a time.
// Its parts come from Templates/TutorialBubble.json.
class TutorialBubble : public Engine::ComponentOf<TutorialBubble> {
public:
    static constexpr float kFadeDuration = 0.2f;

    static void Register(Engine::ComponentRegistry& registry);

    void Show(const std::string& text);
    // Gone at once; the object goes 0.2 s later.
    void Hide();
    const std::string& text() const;

private:
    Engine::FadeGroup* _fadeGroup = nullptr;
    Engine::Label* _lblText = nullptr;
};
