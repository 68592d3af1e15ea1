#pragma once

#include "engine/ComponentOf.h"

#include <vector>

namespace Engine {
class ComponentRegistry;
class Image;
class SceneObject;
} // namespace Engine

// The mistakes indicator of the game screen's top bar: up to three markers,
// popping in as mistakes are made and shrinking away when a revive takes one back.
class BlockMistakesController : public Engine::ComponentOf<BlockMistakesController> {
public:
    static constexpr int kMaxShown = 3;
    static constexpr float kAnimationTime = 0.3f;

    static void Register(Engine::ComponentRegistry& registry);

    void SetBackgroundVisible(bool visible);
    int value() const { return _value; }
    const std::vector<Engine::SceneObject*>& markers() const { return _mistakes; }

    // Values above 3 are ignored.
    void UpdateMistakesValue(int value, bool animated);
    // The gameplay save's mistakes, animated.
    void UpdateMistakesValue();

    void OnEnable() override;

private:
    Engine::Image* _background = nullptr;
    std::vector<Engine::SceneObject*> _mistakes;
    int _value = 0;
};
