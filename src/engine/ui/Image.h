#pragma once

#include "engine/ComponentOf.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

// A filled shape or a sprite (an image file under assets/, tinted by the
// colour) stretched over the object's rectangle. Filling shows only part of
// it: a horizontal or vertical share, or a pie slice for radial fills.
class Image : public ComponentOf<Image, Graphic> {
public:
    enum class Shape { Rectangle, RoundedRectangle, Circle };
    enum class FillMethod { None, Horizontal, Vertical, Radial };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: where the slice starts, 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    const Image* asImage() const override { return this; }

    Shape shape() const { return _shape; }
    void SetShape(Shape shape) { SceneVersion::SetLook(_shape, shape); }
    // Corner radius of a rounded rectangle, in the rectangle's own units.
    float cornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius);
    // Above 0, a shape draws only a band this wide inside its edge (a ring, a
    // frame), in the rectangle's own units; 0 fills it.
    float outlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float width);

    // Path under assets/ ("Sprites/star.png"); empty draws the shape.
    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string path) { SceneVersion::SetLook(_sprite, std::move(path)); }
    bool hasSprite() const { return !_sprite.empty(); }
    // Fit the sprite inside the rectangle at its own aspect ratio.
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { SceneVersion::SetLook(_preserveAspect, value); }

    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { SceneVersion::SetLook(_fillMethod, method); }
    // 0 shows nothing, 1 everything; kept in [0, 1].
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    FillOrigin fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { SceneVersion::SetLook(_fillOrigin, origin); }
    // Radial fills only: the slice grows clockwise from the origin.
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value) { SceneVersion::SetLook(_fillClockwise, value); }

private:
    Shape _shape = Shape::Rectangle;
    float _cornerRadius = 0.0f;
    float _outlineWidth = 0.0f;
    std::string _sprite;
    bool _preserveAspect = false;
    FillMethod _fillMethod = FillMethod::None;
    float _fillAmount = 1.0f;
    FillOrigin _fillOrigin = 0;
    bool _fillClockwise = true;
};

} // namespace Engine
