/*
 * Steps through the sprite list by adding up frame times. Start shows the current frame and turns
 * the rate into seconds per picture, once, so the rate has to be set before it runs; Update then
 * advances the index and wraps at the end of the list.
 */
#include "game/ui/SpriteAnimation.h"

#include "engine/Logger.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Image.h"

#include <cmath>

void SpriteAnimation::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<SpriteAnimation>("SpriteAnimation")
        .Reference("imgIcon", &SpriteAnimation::_imgIcon)
        .Setter("animationRate", &SpriteAnimation::SetAnimationRate)
        .Setter("sprites", &SpriteAnimation::SetSprites);
}

void SpriteAnimation::Start()
{
    ShowFrame();
    if (!(std::isfinite(_animationRate) && _animationRate > 0.0f)) {
        Engine::Logger::Warning("[SpriteAnimation] no animation at a rate of " + std::to_string(_animationRate) +
                                " frames per second: " + gameObject().Path());
        _updateSpriteTimeout = 0.0f;
        return;
    }
    _updateSpriteTimeout = 1.0f / _animationRate;
}

void SpriteAnimation::Update()
{
    if (_updateSpriteTimeout <= 0.0f || _sprites.empty()) {
        Sleep();
        return;
    }
    _updateSpriteTimer += Engine::Time::deltaTime();
    if (_updateSpriteTimer < _updateSpriteTimeout)
        return;
    _frameIndex = (_frameIndex + 1) % static_cast<int>(_sprites.size());
    // Keeping the remainder holds the average pace: at 24 a second, a timer of 0.05 leaves about
    // 0.008 towards the next picture.
    _updateSpriteTimer -= _updateSpriteTimeout;
    ShowFrame();
}

void SpriteAnimation::ShowFrame()
{
    // The index check covers an empty list and one replaced by a shorter one.
    if (_imgIcon && _frameIndex < static_cast<int>(_sprites.size()))
        _imgIcon->SetSprite(_sprites[static_cast<std::size_t>(_frameIndex)]);
}
