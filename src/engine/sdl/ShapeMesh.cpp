#include "engine/sdl/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRimPixels = 1.0f;

using Polygon = std::vector<Vector2>;

// Keeps the part of `polygon` where dot(normal, p) <= limit. The new edge
// along the cut is not outline.
template <class P> std::vector<P> ClipHalfPlane(const std::vector<P>& polygon, Vector2 normal, float limit)
{
    std::vector<P> out;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const P& cur = polygon[i];
        const P& nxt = polygon[(i + 1) % n];
        const float dc = normal.x * cur.x + normal.y * cur.y - limit;
        const float dn = normal.x * nxt.x + normal.y * nxt.y - limit;
        const bool curIn = dc <= 0.0f, nxtIn = dn <= 0.0f;
        if (curIn)
            out.push_back(cur);
        if (curIn != nxtIn) {
            const float t = dc / (dc - dn);
            P cut = cur;
            cut.x = cur.x + (nxt.x - cur.x) * t;
            cut.y = cur.y + (nxt.y - cur.y) * t;
            cut.outline = curIn ? false : cur.outline;
            out.push_back(cut);
        }
    }
    return out;
}

// Where the ray from `centre` at `angle` leaves the convex polygon.
template <class P> Vector2 RayExit(const std::vector<P>& polygon, Vector2 centre, float angle)
{
    const Vector2 dir{std::cos(angle), std::sin(angle)};
    float best = 0.0f;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a{polygon[i].x, polygon[i].y}, b{polygon[(i + 1) % n].x, polygon[(i + 1) % n].y};
        const Vector2 e = b - a;
        const float denom = dir.x * e.y - dir.y * e.x;
        if (std::fabs(denom) < 1e-12f)
            continue;
        const Vector2 w = a - centre;
        const float t = (w.x * e.y - w.y * e.x) / denom;
        const float u = (w.x * dir.y - w.y * dir.x) / denom;
        if (u >= -1e-4f && u <= 1.0f + 1e-4f)
            best = std::max(best, t);
    }
    return centre + dir * best;
}

// Inside any convex polygon: the fan of a clipped shape starts here.
template <class P> Vector2 Average(const std::vector<P>& polygon)
{
    Vector2 sum;
    for (const P& p : polygon)
        sum += Vector2{p.x, p.y};
    return polygon.empty() ? sum : sum / static_cast<float>(polygon.size());
}

SDL_Color ToSdl(Color color)
{
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

float WrapAngle(float a)
{
    a = std::fmod(a, 2.0f * kPi);
    return a < 0.0f ? a + 2.0f * kPi : a;
}

} // namespace

void ShapeMesh::Clear()
{
    _vertices.clear();
    _indices.clear();
}

// Enough segments per corner that an arc of radius `r` is within half a pixel of
// round (the rim smooths the rest): every triangle costs the software renderer.
int ShapeMesh::CornerSegments(float r, const Matrix2D& toTarget)
{
    const float pixelRadius = r * std::sqrt(std::fabs(toTarget.Determinant()));
    if (pixelRadius <= 0.5f)
        return 1;
    return std::clamp(static_cast<int>(std::ceil((kPi / 2) / std::acos(1.0f - 0.5f / pixelRadius))), 2, 32);
}

// The outline counter-clockwise from the bottom-left corner, `segments` steps a corner
// (a square corner is its point repeated, so outlines of one step count pair up).
std::vector<ShapeMesh::Point> ShapeMesh::RoundedOutline(const Rect& local, float r, int segments)
{
    std::vector<Point> polygon;
    const Vector2 centres[4] = {{local.x + r, local.y + r},
                                {local.xMax() - r, local.y + r},
                                {local.xMax() - r, local.yMax() - r},
                                {local.x + r, local.yMax() - r}};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = kPi + corner * (kPi / 2); // bottom-left corner starts pointing left
        for (int s = 0; s <= segments; ++s) {
            const float a = start + (kPi / 2) * static_cast<float>(s) / static_cast<float>(segments);
            polygon.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a), true});
        }
    }
    return polygon;
}

// A pill or circle repeats points where the arcs meet, a square corner its point; an edge
// of no length would point the rim nowhere.
std::vector<ShapeMesh::Point> ShapeMesh::WithoutRepeats(const std::vector<Point>& polygon)
{
    std::vector<Point> unique;
    for (const Point& p : polygon)
        if (unique.empty() || std::fabs(unique.back().x - p.x) + std::fabs(unique.back().y - p.y) > 1e-5f)
            unique.push_back(p);
    while (unique.size() > 2 &&
           std::fabs(unique.back().x - unique.front().x) + std::fabs(unique.back().y - unique.front().y) <= 1e-5f)
        unique.pop_back();
    return unique;
}

void ShapeMesh::AddRoundedRect(const Rect& local, float radius, const Matrix2D& toTarget, Color color,
                               const ShapeFill& fill)
{
    if (local.width <= 0.0f || local.height <= 0.0f || color.a <= 0.0f)
        return;
    const float r = std::clamp(radius, 0.0f, std::min(local.width, local.height) * 0.5f);
    const int segments = CornerSegments(r, toTarget);
    const Vector2 centres[4] = {{local.x + r, local.y + r},
                                {local.xMax() - r, local.y + r},
                                {local.xMax() - r, local.yMax() - r},
                                {local.x + r, local.yMax() - r}};
    std::vector<Point> unique = WithoutRepeats(RoundedOutline(local, r, segments));

    if (fill.method == ShapeFill::Method::Full || fill.amount >= 1.0f) {
        AddWhole(unique, local, r, segments, centres, toTarget, color);
        return;
    }
    Vector2 fanOrigin;
    if (ApplyFill(unique, local, fill, fanOrigin))
        Add(std::move(unique), fanOrigin, local, nullptr, toTarget, color, true);
}

// A whole rounded rectangle as a cross of rectangles and four corner fans.
// The software renderer fills each triangle through a scratch surface the
// size of its bounds, so one fan over the whole shape costs its area many
// times over; this way only the corners are triangles, and the rectangles
// become plain fills.
void ShapeMesh::AddWhole(const std::vector<Point>& outline, const Rect& local, float r, int segments,
                         const Vector2 (&centres)[4], const Matrix2D& toTarget, Color color)
{
    const SDL_Color solid = ToSdl(color);
    auto vertex = [&](Vector2 p) {
        const Vector2 t = toTarget.Apply(p);
        _vertices.push_back({{t.x, t.y}, solid, {0.0f, 0.0f}});
        return static_cast<int>(_vertices.size() - 1);
    };
    // Turned by quarter turns the rectangles stay upright, and the software
    // renderer would fill each as a rectangle, truncating its position and
    // size apart: off the pixel grid that opens a line of background between
    // two of them, or beside a corner. Triangles that share no vertex are
    // drawn as triangles, and they meet exactly.
    const bool quarterTurned = std::fabs(toTarget.a) < 1e-5f && std::fabs(toTarget.d) < 1e-5f;
    auto quad = [&](float x0, float y0, float x1, float y1) {
        if (x1 - x0 <= 1e-5f || y1 - y0 <= 1e-5f)
            return;
        const int a = vertex({x0, y0}), b = vertex({x1, y0}), c = vertex({x1, y1}), d = vertex({x0, y1});
        if (quarterTurned)
            _indices.insert(_indices.end(), {a, b, c, vertex({x0, y0}), vertex({x1, y1}), d});
        else
            _indices.insert(_indices.end(), {a, b, c, a, c, d});
    };
    quad(local.x + r, local.y, local.xMax() - r, local.yMax());
    quad(local.x, local.y + r, local.x + r, local.yMax() - r);
    quad(local.xMax() - r, local.y + r, local.xMax(), local.yMax() - r);
    for (int corner = 0; corner < 4 && r > 0.0f; ++corner) {
        const float start = kPi + static_cast<float>(corner) * (kPi / 2);
        for (int k = 0; k < segments; ++k) {
            const float a0 = start + (kPi / 2) * static_cast<float>(k) / static_cast<float>(segments);
            const float a1 = start + (kPi / 2) * static_cast<float>(k + 1) / static_cast<float>(segments);
            const Vector2 c = centres[corner];
            const int a = vertex(c), b = vertex(c + Vector2{std::cos(a0), std::sin(a0)} * r),
                      d = vertex(c + Vector2{std::cos(a1), std::sin(a1)} * r);
            _indices.insert(_indices.end(), {a, b, d});
        }
    }
    AddRim(outline, toTarget, color);
}

void ShapeMesh::AddRoundedRectOutline(const Rect& local, float radius, float width, const Matrix2D& toTarget, Color color)
{
    if (local.width <= 0.0f || local.height <= 0.0f || color.a <= 0.0f || !(width > 0.0f))
        return;
    const float half = std::min(local.width, local.height) * 0.5f;
    const float r = std::clamp(radius, 0.0f, half);
    const float w = std::min(width, half);
    const Rect hole{local.x + w, local.y + w, local.width - 2.0f * w, local.height - 2.0f * w};
    // The same steps on both edges, so their points pair up across the band.
    const int segments = CornerSegments(r, toTarget);
    const std::vector<Point> outer = RoundedOutline(local, r, segments);
    const std::vector<Point> inner = RoundedOutline(hole, std::max(0.0f, r - w), segments);
    const SDL_Color solid = ToSdl(color);
    auto vertex = [&](const Point& p) {
        const Vector2 t = toTarget.Apply({p.x, p.y});
        _vertices.push_back({{t.x, t.y}, solid, {0.0f, 0.0f}});
        return static_cast<int>(_vertices.size() - 1);
    };
    const std::size_t n = outer.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (i + 1) % n;
        const int a = vertex(outer[i]), b = vertex(outer[next]), c = vertex(inner[next]), d = vertex(inner[i]);
        _indices.insert(_indices.end(), {a, b, c, a, c, d});
    }
    AddRim(WithoutRepeats(outer), toTarget, color);
    if (hole.width > 0.0f && hole.height > 0.0f)
        AddRim(WithoutRepeats(inner), toTarget, color, true);
}

bool ShapeMesh::ApplyFill(std::vector<Point>& polygon, const Rect& local, const ShapeFill& fill, Vector2& fanOrigin)
{
    fanOrigin = local.center();
    if (fill.method == ShapeFill::Method::Full || fill.amount >= 1.0f)
        return true;
    if (!(fill.amount > 0.0f))
        return false;
    switch (fill.method) {
    case ShapeFill::Method::Horizontal: {
        const bool fromRight = fill.origin == 1;
        const float edge = fromRight ? local.xMax() - fill.amount * local.width : local.x + fill.amount * local.width;
        polygon = fromRight ? ClipHalfPlane(polygon, {-1, 0}, -edge) : ClipHalfPlane(polygon, {1, 0}, edge);
        fanOrigin = Average(polygon);
        return true;
    }
    case ShapeFill::Method::Vertical: {
        const bool fromTop = fill.origin == 1;
        const float edge = fromTop ? local.yMax() - fill.amount * local.height : local.y + fill.amount * local.height;
        polygon = fromTop ? ClipHalfPlane(polygon, {0, -1}, -edge) : ClipHalfPlane(polygon, {0, 1}, edge);
        fanOrigin = Average(polygon);
        return true;
    }
    case ShapeFill::Method::Radial360: {
        // The swept sector, counter-clockwise from `from`: the centre, the
        // outline between the two rays, and back.
        const Vector2 centre = local.center();
        const float originAngle = -kPi / 2 + static_cast<float>(std::clamp(fill.origin, 0, 3)) * (kPi / 2);
        const float span = fill.amount * 2.0f * kPi;
        const float from = WrapAngle(fill.clockwise ? originAngle - span : originAngle);
        std::vector<Point> sector;
        sector.push_back({centre.x, centre.y, false});
        const Vector2 first = RayExit(polygon, centre, from);
        sector.push_back({first.x, first.y, polygon.front().outline});
        std::vector<std::pair<float, Point>> inside;
        for (const Point& p : polygon) {
            const float rel = WrapAngle(std::atan2(p.y - centre.y, p.x - centre.x) - from);
            if (rel > 1e-5f && rel < span - 1e-5f)
                inside.push_back({rel, p});
        }
        std::sort(inside.begin(), inside.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [rel, p] : inside)
            sector.push_back(p);
        const Vector2 last = RayExit(polygon, centre, from + span);
        sector.push_back({last.x, last.y, false});
        polygon = std::move(sector);
        return true;
    }
    case ShapeFill::Method::Full: break;
    }
    return true;
}

void ShapeMesh::AddSprite(const Rect& local, const Rect& uv, const Matrix2D& toTarget, Color color,
                          const ShapeFill& fill, const Rect* within)
{
    if (local.width <= 0.0f || local.height <= 0.0f || color.a <= 0.0f)
        return;
    std::vector<Point> quad = {{local.x, local.y, false},
                               {local.xMax(), local.y, false},
                               {local.xMax(), local.yMax(), false},
                               {local.x, local.yMax(), false}};
    Vector2 fanOrigin;
    if (!ApplyFill(quad, local, fill, fanOrigin))
        return;
    if (within) {
        quad = ClipHalfPlane(quad, {-1, 0}, -within->x);
        quad = ClipHalfPlane(quad, {1, 0}, within->xMax());
        quad = ClipHalfPlane(quad, {0, -1}, -within->y);
        quad = ClipHalfPlane(quad, {0, 1}, within->yMax());
        if (quad.size() < 3)
            return;
        fanOrigin = Average(quad);
    }
    Add(std::move(quad), fanOrigin, local, &uv, toTarget, color, false);
}

void ShapeMesh::Add(std::vector<Point> polygon, Vector2 fanOrigin, const Rect& local, const Rect* uv,
                    const Matrix2D& toTarget, Color color, bool rim)
{
    const std::size_t n = polygon.size();
    if (n < 3)
        return;
    const SDL_Color solid = ToSdl(color);
    auto vertex = [&](Vector2 localPoint, Vector2 offset, SDL_Color c) {
        const Vector2 p = toTarget.Apply(localPoint) + offset;
        SDL_Vertex v{{p.x, p.y}, c, {0.0f, 0.0f}};
        if (uv) {
            v.tex_coord.x = uv->x + (localPoint.x - local.x) / local.width * uv->width;
            v.tex_coord.y = uv->y + (1.0f - (localPoint.y - local.y) / local.height) * uv->height;
        }
        _vertices.push_back(v);
        return static_cast<int>(_vertices.size() - 1);
    };

    const int origin = vertex(fanOrigin, {}, solid);
    const int first = static_cast<int>(_vertices.size());
    std::vector<Vector2> target(n);
    for (std::size_t i = 0; i < n; ++i) {
        vertex({polygon[i].x, polygon[i].y}, {}, solid);
        target[i] = toTarget.Apply({polygon[i].x, polygon[i].y});
    }
    // SDL's software renderer takes two consecutive triangles that share two
    // vertices and line up with the axes for a rectangle, and fills or copies
    // that rectangle instead, the texture stretched over it from one corner
    // to the opposite one. That is right for an upright quad (sprites, glyph
    // runs), wrong for a fan, where it happens at 45 degrees, and for a
    // texture turned by a quarter or mirrored, which it copies unturned
    // whenever the turned corners land on equal coordinates. So only an
    // upright quad is two triangles; anything else is a fan, and each fan
    // triangle has a centre vertex of its own. Zero-area triangles are dropped.
    const bool upright = !uv || (toTarget.a > 0.0f && toTarget.d < 0.0f && std::fabs(toTarget.b) <= 1e-4f * toTarget.a &&
                                 std::fabs(toTarget.c) <= -1e-4f * toTarget.d);
    if (n == 4 && !rim && upright) {
        _indices.insert(_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    } else {
        const Vector2 o = toTarget.Apply(fanOrigin);
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2 a = target[i] - o, b = target[(i + 1) % n] - o;
            if (std::fabs(a.x * b.y - a.y * b.x) < 1e-4f)
                continue;
            _indices.push_back(i == 0 ? origin : vertex(fanOrigin, {}, solid));
            _indices.push_back(first + static_cast<int>(i));
            _indices.push_back(first + static_cast<int>((i + 1) % n));
        }
    }
    if (rim)
        AddRim(polygon, toTarget, color);
}

void ShapeMesh::AddRim(const std::vector<Point>& polygon, const Matrix2D& toTarget, Color color, bool inward)
{
    const std::size_t n = polygon.size();
    if (n < 3)
        return;
    const SDL_Color clear = ToSdl(color.WithAlpha(0.0f));
    std::vector<Vector2> target(n);
    std::vector<int> inner(n);
    const SDL_Color solid = ToSdl(color);
    for (std::size_t i = 0; i < n; ++i) {
        target[i] = toTarget.Apply({polygon[i].x, polygon[i].y});
        _vertices.push_back({{target[i].x, target[i].y}, solid, {0.0f, 0.0f}});
        inner[i] = static_cast<int>(_vertices.size() - 1);
    }
    auto vertex = [&](Vector2 localPoint, Vector2 offset, SDL_Color c) {
        const Vector2 p = toTarget.Apply(localPoint) + offset;
        _vertices.push_back({{p.x, p.y}, c, {0.0f, 0.0f}});
        return static_cast<int>(_vertices.size() - 1);
    };

    // Outward normals in target space; the transform may mirror the shape.
    float area = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
        area += target[i].x * target[(i + 1) % n].y - target[(i + 1) % n].x * target[i].y;
    const float side = (area >= 0.0f) != inward ? 1.0f : -1.0f;
    std::vector<Vector2> normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 e = target[(i + 1) % n] - target[i];
        const float length = e.Magnitude();
        normals[i] = length > 1e-6f ? Vector2{e.y, -e.x} * (side / length) : Vector2{};
    }
    std::vector<int> outer(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t prev = (i + n - 1) % n;
        const bool before = polygon[prev].outline, after = polygon[i].outline;
        if (!before && !after)
            continue;
        Vector2 offset = before ? normals[prev] : normals[i];
        if (before && after) {
            Vector2 m = normals[prev] + normals[i];
            const float length = m.Magnitude();
            if (length > 1e-6f) {
                m = m / length;
                offset = m * (1.0f / std::max(0.5f, m.x * normals[i].x + m.y * normals[i].y));
            }
        }
        outer[i] = vertex({polygon[i].x, polygon[i].y}, offset * kRimPixels, clear);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (i + 1) % n;
        if (!polygon[i].outline || outer[i] < 0 || outer[next] < 0)
            continue;
        const int a = inner[i], b = inner[next];
        _indices.insert(_indices.end(), {a, b, outer[next], a, outer[next], outer[i]});
    }
}

} // namespace Engine
