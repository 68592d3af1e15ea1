#pragma once

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

// The pieces and colours the renderer tests build their scenes of.
namespace Engine::ScenePieces {

inline const Color kPaper = Color::FromBytes(0xF6, 0xF0, 0xE4);
inline const Color kAccent = Color::FromBytes(0xFF, 0xBD, 0x15);
inline const Color kInk = Color::FromBytes(0x20, 0x1E, 0x28);
inline const Color kBlue = Color::FromBytes(0x30, 0x60, 0xC0);
inline const Color kRed = Color::FromBytes(0xE0, 0x20, 0x20);

// An object whose lower-left corner is `at` (world pixels) inside `parent`.
inline SceneObject& Place(SceneObject& parent, const char* name, Vector2 at, Vector2 size)
{
    SceneObject& object = parent.CreateChild(name);
    object.rectTransform().Place({0, 0}, size, at);
    object.rectTransform().SetPivot({0, 0});
    return object;
}

inline Image& Fill(SceneObject& object, Color color, Image::Shape shape = Image::Shape::Rectangle, float radius = 0)
{
    auto& image = object.AddComponent<Image>();
    image.SetColor(color);
    image.SetShape(shape);
    image.SetCornerRadius(radius);
    return image;
}

} // namespace Engine::ScenePieces
