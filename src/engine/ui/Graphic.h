#pragma once

#include "engine/Color.h"
#include "engine/SceneVersion.h"
#include "engine/ui/UiElement.h"

namespace Engine {

class Image;
class Label;
class ParticleSystem;

// Something drawn on a canvas inside its object's rectangle. With
// `raycastTarget` it also takes the pointer (see EventSystem).
class Graphic : public UiElement {
public:
    Kind uiKind() const final { return Kind::Graphic; }

    Color color() const { return _color; }
    void SetColor(Color color) { SceneVersion::SetLook(_color, color); }
    float alpha() const { return _color.a; }
    void SetAlpha(float alpha) { SceneVersion::SetLook(_color.a, alpha); }

    // A colour multiplied in when drawing, kept apart from `color` so that
    // state tints (a pressed button) and colour tweens do not fight.
    Color tint() const { return _tint; }
    void SetTint(Color tint) { SceneVersion::SetLook(_tint, tint); }
    Color drawColor() const { return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a}; }

    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { SceneVersion::SetHit(_raycastTarget, value); }

    // What the renderer should draw; exactly one of them is set.
    virtual const Image* asImage() const { return nullptr; }
    virtual const Label* asLabel() const { return nullptr; }
    virtual const ParticleSystem* asParticles() const { return nullptr; }

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
};

} // namespace Engine
