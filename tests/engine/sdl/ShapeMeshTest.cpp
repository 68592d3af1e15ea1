/*
 * Checks the triangles built for rounded rectangles and sprites. Most shapes are drawn into an
 * offscreen SDL target and read back as pixels, either summed into an area or sampled at chosen
 * points. The remaining tests look at the mesh's vertices, or at whether it is empty, without
 * drawing. Shapes are given with y up and pass through a flip to rows counted downwards, so an
 * expected pixel row is 200 minus the world y.
 */
#include "engine/sdl/SdlOffscreenTarget.h"
#include "engine/sdl/ShapeMesh.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <numbers>

namespace Engine {
namespace {

constexpr int kSize = 200;
// World space (y up) to target pixels (y down).
const Matrix2D kFlip{1, 0, 0, -1, 0, static_cast<float>(kSize)};

// Draws the mesh white on black and returns the covered area in pixels
// (partly covered rim pixels count by their coverage).
double CoveredArea(const ShapeMesh& mesh)
{
    auto target = SdlOffscreenTarget::Create(kSize, kSize);
    SDL_Renderer* renderer = target->renderer();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // Geometry without a texture takes this blend mode, which starts as none. Blending turns
    // half-transparent white over black into about half brightness, so partial coverage shows in
    // the colour.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, mesh.vertices().data(), static_cast<int>(mesh.vertices().size()),
                       mesh.indices().data(), static_cast<int>(mesh.indices().size()));
    SDL_RenderPresent(renderer);
    // The top byte has to be a colour channel for this sum: the background is opaque black, so
    // alpha would count every pixel as covered.
    double area = 0.0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            area += static_cast<double>(target->Pixel(x, y) >> 24) / 255.0;
    return area;
}

TEST(ShapeMeshTest, ShapesCoverTheAreaTheirGeometrySays)
{
    const float pi = std::numbers::pi_v<float>;
    const Color white = Color::White();
    // Rounding swaps 2r of outline per corner for a quarter arc: with r = 20, four corners turn
    // 160 into about 125.7. A fill's cut edge is left out of the outline, so 0.4 of the square
    // gives 40 + 40 + 100 = 180.
    const struct {
        const char* what;
        Rect rect;
        float radius;
        Matrix2D toTarget;
        ShapeFill fill;
        double area, outline; // the outline's length in pixels, where the rim adds half a pixel
    } cases[] = {
        {"square", {50, 50, 100, 100}, 0, kFlip, {}, 10000, 400},
        {"circle", {50, 50, 100, 100}, 50, kFlip, {}, pi * 2500, pi * 100},
        {"rounded corners", {50, 50, 100, 100}, 20, kFlip, {}, 10000 - (4 - pi) * 400, 400 - (8 - 2 * pi) * 20},
        {"rotated rectangle", {-40, -20, 80, 40}, 0, kFlip * Matrix2D::TRS({100, 100}, 30, {1, 1}), {}, 3200, 240},
        {"square turned 45 degrees", {-40, -40, 80, 80}, 0, kFlip * Matrix2D::TRS({100, 100}, 45, {1, 1}), {}, 6400,
         320},
        {"scaled circle", {-25, -25, 50, 50}, 25, kFlip * Matrix2D::TRS({100, 100}, 0, {2, 2}), {}, pi * 2500,
         pi * 100},
        {"horizontal fill: no rim on the cut", {50, 50, 100, 100}, 0, kFlip,
         {ShapeFill::Method::Horizontal, 0.4f, 0, true}, 4000, 180},
        {"vertical fill from the top", {50, 50, 100, 100}, 0, kFlip, {ShapeFill::Method::Vertical, 0.25f, 1, true},
         2500, 150},
        {"radial quarter", {50, 50, 100, 100}, 50, kFlip, {ShapeFill::Method::Radial360, 0.25f, 0, true},
         pi * 2500 / 4, pi * 25},
        {"radial three quarters", {50, 50, 100, 100}, 0, kFlip, {ShapeFill::Method::Radial360, 0.75f, 3, false},
         7500, 300},
        {"empty fill", {50, 50, 100, 100}, 10, kFlip, {ShapeFill::Method::Horizontal, 0.0f, 0, true}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShapeMesh mesh;
        mesh.AddRoundedRect(c.rect, c.radius, c.toTarget, white, c.fill);
        // The rim may add 0.3 to 0.7 pixels along the outline. The plain square expects 10000 +
        // 200, give or take 80 + 20; the empty fill allows no deviation at all.
        EXPECT_NEAR(CoveredArea(mesh), c.area + 0.5 * c.outline, 0.2 * c.outline + 0.002 * c.area);
    }
}

TEST(ShapeMeshTest, RadialFillSweepsFromItsOriginInItsDirection)
{
    // A quarter swept clockwise from the top covers the top-right quadrant.
    ShapeMesh mesh;
    // The quarter spans world x and y from 100 to 150, which is pixel rows 50 to 100, so (125, 75)
    // is its middle.
    mesh.AddRoundedRect({50, 50, 100, 100}, 0, kFlip, Color::White(), {ShapeFill::Method::Radial360, 0.25f, 2, true});
    auto target = SdlOffscreenTarget::Create(kSize, kSize);
    SDL_RenderGeometry(target->renderer(), nullptr, mesh.vertices().data(), static_cast<int>(mesh.vertices().size()),
                       mesh.indices().data(), static_cast<int>(mesh.indices().size()));
    EXPECT_EQ(target->Pixel(125, 75) >> 24, 0xFFu) << "top right";
    EXPECT_EQ(target->Pixel(75, 75) >> 24, 0u) << "top left";
    EXPECT_EQ(target->Pixel(125, 125) >> 24, 0u) << "bottom right";
}

TEST(ShapeMeshTest, NothingToDrawAddsNothing)
{
    // One mesh takes all three calls, so a single vertex from the zero width, the clear colour or
    // the zero fill fails the check.
    ShapeMesh mesh;
    mesh.AddRoundedRect({0, 0, 0, 10}, 2, kFlip, Color::White());
    mesh.AddRoundedRect({0, 0, 10, 10}, 2, kFlip, Color::Clear());
    mesh.AddSprite({0, 0, 10, 10}, {0, 0, 1, 1}, kFlip, Color::White(), {ShapeFill::Method::Vertical, 0.0f, 0, true});
    EXPECT_TRUE(mesh.empty());
}

TEST(ShapeMeshTest, SpriteCoordinatesSpanTheTextureWithItsTopAtTheTop)
{
    ShapeMesh mesh;
    // A partial fill must cut the texture along with the shape; squeezing the whole texture into
    // the half would leave u reaching 1.
    mesh.AddSprite({0, 0, 10, 20}, {0, 0, 1, 1}, kFlip, Color::White(), {ShapeFill::Method::Horizontal, 0.5f, 0, true});
    float maxU = 0.0f;
    for (const SDL_Vertex& v : mesh.vertices()) {
        maxU = std::max(maxU, v.tex_coord.x);
        // World y 20 (the top) is texture row 0.
        if (v.position.y == kSize - 20.0f) {
            EXPECT_FLOAT_EQ(v.tex_coord.y, 0.0f);
        }
    }
    EXPECT_FLOAT_EQ(maxU, 0.5f) << "half filled: half the texture";
}

} // namespace
} // namespace Engine
