#pragma once

namespace Engine {

class Runtime;

// Draws a frame of the runtime's scene. A renderer builds a DrawList from
// the runtime and draws its entries in order, back to front, each one
// clipped to its `clip` rectangle when `clipped` is set:
// - an image: its shape (rectangle, rounded rectangle with the corner
//   radius, circle inscribed in the rectangle) or its sprite (a file under
//   assets/, tinted by the colour, kept at its aspect ratio inside the
//   rectangle when asked), covering `rect` through `matrix`, in `color`, and
//   only the filled part when it has a fill method;
// - a label: each of its lines, each run at line origin + run.x, the top
//   of the run's box on the line's top edge, in the label's font and size,
//   coloured by Label::RunColor(run, color);
// - a particle emitter: each of its pieces (ParticleSystem::ForEachPiece,
//   tinted by `color`), through the emitter's simulation-to-world transform.
// Coordinates are world space: screen pixels, origin at the bottom left,
// y up. Text is measured by the runtime's IFontMetrics, which should be the
// metrics of the font the renderer draws with.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Render(Runtime& runtime) = 0;
};

} // namespace Engine
