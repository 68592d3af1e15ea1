#pragma once

#include "engine/Color.h"
#include "engine/Matrix2D.h"
#include "engine/Rect.h"

#include <SDL_render.h>

#include <vector>

namespace Engine {

// How much of a shape is drawn, as an image's fill: a part of it along an
// axis, or a sector swept around its centre.
struct ShapeFill {
    enum class Method { Full, Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: the sweep starts at 0 bottom, 1 right, 2 top, 3 left.
    Method method = Method::Full;
    float amount = 1.0f;
    int origin = 0;
    bool clockwise = true;
};

// Triangles for SDL_RenderGeometry: rounded rectangles, circles and sprite
// quads, with a fill, under any affine transform. Shapes get a one-pixel
// feathered rim along their outline (not along fill cuts), which is what
// anti-aliases them on a renderer that has no anti-aliasing of its own.
class ShapeMesh {
public:
    void Clear();
    bool empty() const { return _indices.empty(); }

    // `local` is the shape's rectangle in its own space; `toTarget` takes that
    // space to target pixels (y down). A radius of half the shorter side makes
    // a circle (or a pill). With `uv`, texture coordinates run over `uv`
    // (normalised, y down) and no rim is added.
    void AddRoundedRect(const Rect& local, float radius, const Matrix2D& toTarget, Color color,
                        const ShapeFill& fill = {});
    // Only a band `width` wide inside the rounded rectangle's edge: a ring or a frame.
    void AddRoundedRectOutline(const Rect& local, float radius, float width, const Matrix2D& toTarget, Color color);
    // With `within`, only that part of `local` is drawn (where a texture cut
    // to its visible part has pixels).
    void AddSprite(const Rect& local, const Rect& uv, const Matrix2D& toTarget, Color color,
                   const ShapeFill& fill = {}, const Rect* within = nullptr);

    const std::vector<SDL_Vertex>& vertices() const { return _vertices; }
    const std::vector<int>& indices() const { return _indices; }

private:
    struct Point {
        float x, y;
        bool outline; // the edge that starts here is part of the shape's outline
    };

    static int CornerSegments(float r, const Matrix2D& toTarget);
    static std::vector<Point> RoundedOutline(const Rect& local, float r, int segments);
    static std::vector<Point> WithoutRepeats(const std::vector<Point>& polygon);
    // Cuts the outline down to the filled part; false when nothing is left.
    static bool ApplyFill(std::vector<Point>& polygon, const Rect& local, const ShapeFill& fill, Vector2& fanOrigin);
    void AddWhole(const std::vector<Point>& outline, const Rect& local, float r, int segments,
                  const Vector2 (&centres)[4], const Matrix2D& toTarget, Color color);
    // The feathered rim along the polygon's outline edges, outside it (or, `inward`, inside it: a hole's edge).
    void AddRim(const std::vector<Point>& polygon, const Matrix2D& toTarget, Color color, bool inward = false);
    void Add(std::vector<Point> polygon, Vector2 fanOrigin, const Rect& local, const Rect* uv,
             const Matrix2D& toTarget, Color color, bool rim);

    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

} // namespace Engine
