#pragma once

#include "engine/ComponentOf.h"

#include <memory>
#include <utility>
#include <vector>

namespace Engine {
class ComponentRegistry;
class Image;
class SceneObject;
} // namespace Engine

class LevelSession;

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
    // The level whose mistakes the markers show (the game screen's).
    void Follow(std::shared_ptr<const LevelSession> session) { _session = std::move(session); }
    // That level's mistakes, animated; a completed one keeps its markers while its end plays.
    void UpdateMistakesValue();

    void OnEnable() override;

private:
    Engine::Image* _background = nullptr;
    std::vector<Engine::SceneObject*> _mistakes;
    int _value = 0;
    std::shared_ptr<const LevelSession> _session;
};
