#pragma once

#include "engine/ComponentOf.h"

#include <string>
#include <vector>

namespace Engine {
class ComponentRegistry;
class Image;
} // namespace Engine

// Shows its sprites one after another on an image at a steady rate, round
// and round; at most one frame further per engine frame, so a slow frame
// never skips pictures.
class SpriteAnimation : public Engine::ComponentOf<SpriteAnimation> {
public:
    static void Register(Engine::ComponentRegistry& registry);

    Engine::Image* imgIcon() const { return _imgIcon; }
    void SetImgIcon(Engine::Image* image) { _imgIcon = image; }
    // Frames per second.
    float animationRate() const { return _animationRate; }
    void SetAnimationRate(float framesPerSecond) { _animationRate = framesPerSecond; }
    // Paths under assets/, in order.
    const std::vector<std::string>& sprites() const { return _sprites; }
    void SetSprites(std::vector<std::string> sprites) { _sprites = std::move(sprites); }

    int frameIndex() const { return _frameIndex; }

    void Start() override;
    void Update() override;

private:
    void ShowFrame();

    Engine::Image* _imgIcon = nullptr;
    float _animationRate = 24.0f;
    std::vector<std::string> _sprites;
    int _frameIndex = 0;
    float _updateSpriteTimeout = 0.0f;
    float _updateSpriteTimer = 0.0f;
};
