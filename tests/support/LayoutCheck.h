#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The layout rules every screen and popup keeps, checked on the driver's `layout`
// dump (each drawn graphic, back to front, with its visible rectangle in pixels):
//
// - every visible element lies inside the screen's safe area, except what covers
//   the whole screen (backgrounds, dimmings) and plain bands that run from edge to
//   edge without taking the pointer or showing text (a strip under the keyboard);
// - no two elements that the pointer can reach overlap, unless one holds the other
//   (a button and its parts, a board and its cells) or takes its exact place from a
//   layer above (a banner over the strip kept for it), and within one layer no two
//   blocks side by side (children of one object) that hold such elements overlap
//   at all: a button stays off a card with a button of its own; what lies under
//   the topmost element that takes the pointer and covers the whole screen (a
//   popup's dimming, a lesson's, an input blocker) cannot be reached;
// - a dimming (a translucent element that takes the pointer and spans the safe
//   area's width) covers the whole screen, the banner's room included, and nothing
//   of another layer is drawn over the topmost one but the ad network's own adverts;
// - no label's text is wider than its box;
// - text reads against what is drawn behind it: 4.5:1, or 3:1 in the colours meant
//   to look faded (used clue letters, disabled keys).
//
// Elements wholly off the screen are not visible (a keyboard slid away).
namespace LayoutCheck {

using nlohmann::json;

// Rounding in the dump and in the layout itself.
inline constexpr double kTolerance = 1.0;

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    static Box Of(const json& rect) { return {rect[0].get<double>(), rect[1].get<double>(), rect[2].get<double>(), rect[3].get<double>()}; }
    bool Inside(const Box& o) const
    {
        return x >= o.x - kTolerance && y >= o.y - kTolerance && right() <= o.right() + kTolerance &&
               bottom() <= o.bottom() + kTolerance;
    }
    bool Covers(const Box& o) const { return o.Inside(*this); }
    // Meets `o` by more than the tolerance both ways.
    bool Overlaps(const Box& o) const
    {
        return std::min(right(), o.right()) - std::max(x, o.x) > kTolerance &&
               std::min(bottom(), o.bottom()) - std::max(y, o.y) > kTolerance;
    }
    Box Within(const Box& o) const
    {
        const double x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        return {x0, y0, std::max(0.0, std::min(right(), o.right()) - x0), std::max(0.0, std::min(bottom(), o.bottom()) - y0)};
    }
    std::string Text() const
    {
        std::ostringstream out;
        out << '[' << x << ", " << y << ", " << w << ", " << h << ']';
        return out.str();
    }
};

// What the contrast rule needs to know of the look.
struct Legibility {
    std::string base;                // "#rrggbb": the colour under everything drawn
    std::set<std::string> faded;     // "#rrggbbaa" text colours meant to look faded
    std::set<std::string> iconFonts; // fonts of pictograms: not text, but surfaces for text
    std::set<std::string> overAll;   // layers drawn over everything (an ad network's adverts)
};

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
    static Rgba Of(const std::string& hex)
    {
        const auto byte = [&](std::size_t at) { return hex.size() >= at + 3 ? std::stoi(hex.substr(at + 1, 2), nullptr, 16) / 255.0 : 1.0; };
        return {byte(0), byte(2), byte(4), byte(6)};
    }
    Rgba Over(const Rgba& under) const { return {r * a + under.r * (1 - a), g * a + under.g * (1 - a), b * a + under.b * (1 - a), 1}; }
    double Luminance() const
    {
        const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    }
};

// The contrast ratio of two opaque colours, 1 to 21.
inline double Contrast(const Rgba& x, const Rgba& y)
{
    const double a = x.Luminance() + 0.05, b = y.Luminance() + 0.05;
    return std::max(a, b) / std::min(a, b);
}

inline std::string Root(const std::string& path) { return path.substr(0, path.find('/')); }

inline Box Union(const Box& a, const Box& b)
{
    if (a.w <= 0 || a.h <= 0)
        return b;
    const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.right(), b.right()) - x0, std::max(a.bottom(), b.bottom()) - y0};
}

// Every broken rule, one line each naming the elements; empty when the layout is sound.
inline std::vector<std::string> Faults(const json& layout, const Legibility& legibility)
{
    std::vector<std::string> faults;
    const Box screen{0, 0, layout["screen"][0].get<double>(), layout["screen"][1].get<double>()};
    const Box safe = Box::Of(layout["safeArea"]);
    struct Element {
        std::string path;
        Box box; // the part on the screen
        bool pointer = false;
        bool fullScreen = false;
        bool band = false;
        bool translucent = false;
    };
    std::vector<Element> elements;
    for (const json& entry : layout["elements"]) {
        const Box box = Box::Of(entry["rect"]);
        const Box shown = box.Within(screen);
        const bool pointer = entry["pointer"].get<bool>();
        const double alpha = entry["alpha"].get<double>();
        if (shown.w <= kTolerance || shown.h <= kTolerance || (alpha <= 0.0 && !pointer))
            continue;
        const std::string path = entry["path"];
        const bool text = entry.contains("textWidth");
        const bool fullScreen = box.Covers(screen);
        const bool band = !pointer && !text && (shown.w >= screen.w - kTolerance || shown.h >= screen.h - kTolerance);
        if (!fullScreen && !band && !box.Inside(safe))
            faults.push_back(path + " " + box.Text() + " is not inside the safe area " + safe.Text());
        if (pointer && alpha > 0.0 && alpha < 1.0 && box.w >= safe.w - kTolerance && !fullScreen)
            faults.push_back(path + " " + box.Text() + " dims part of the screen, not all of it");
        if (text && alpha > 0.0 && entry["textWidth"].get<double>() > entry["boxWidth"].get<double>() + kTolerance)
            faults.push_back(path + "'s text is " + std::to_string(entry["textWidth"].get<double>()) + " px wide in a box of " +
                             std::to_string(entry["boxWidth"].get<double>()));
        elements.push_back({path, shown, pointer, fullScreen, band, alpha > 0.0 && alpha < 1.0});
    }
    // Each label's text against what lies under its middle, down to the first opaque
    // surface; unknown over a picture.
    const json& drawn = layout["elements"];
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const json& label = drawn[k];
        // Text, not pictograms: an icon may lie on its own backing or shaft.
        if (!label.contains("textColors") || label["alpha"].get<double>() < 0.9 || legibility.iconFonts.contains(label["font"].get<std::string>()))
            continue;
        const Box box = Box::Of(label["rect"]);
        const double x = box.x + box.w / 2, y = box.y + box.h / 2;
        std::vector<Rgba> under;
        bool known = true;
        for (std::size_t below = k; below-- > 0;) {
            const json& surface = drawn[below];
            const Box area = Box::Of(surface["rect"]);
            // A pictogram is a surface of its colour (a count on a heart); text is not.
            const bool icon = surface.contains("font") && legibility.iconFonts.contains(surface["font"].get<std::string>());
            if ((surface.contains("textColors") && !icon) || x < area.x || x > area.right() || y < area.y || y > area.bottom())
                continue;
            if (surface.contains("sprite")) {
                known = false;
                break;
            }
            under.push_back(Rgba::Of(icon ? surface["textColors"][0] : surface["color"]));
            if (under.back().a >= 0.999)
                break;
        }
        if (!known)
            continue;
        Rgba behind = Rgba::Of(legibility.base);
        for (auto it = under.rbegin(); it != under.rend(); ++it)
            behind = it->Over(behind);
        for (const json& color : label["textColors"]) {
            const double need = legibility.faded.contains(color.get<std::string>()) ? 3.0 : 4.5;
            const double ratio = Contrast(Rgba::Of(color).Over(behind), behind);
            if (ratio < need - 0.005) {
                std::ostringstream line;
                line << label["path"].get<std::string>() << "'s text " << color.get<std::string>() << " has a contrast of " << ratio
                     << ":1 with what is behind it (" << need << ":1 needed)";
                faults.push_back(line.str());
            }
        }
    }

    // Over the topmost dimming, only its own layer (and the network's adverts).
    std::size_t dimming = elements.size();
    for (std::size_t k = 0; k < elements.size(); ++k)
        if (elements[k].pointer && elements[k].fullScreen && elements[k].translucent)
            dimming = k;
    for (std::size_t k = dimming + 1; k < elements.size(); ++k) {
        const std::string layer = Root(elements[k].path);
        if (layer != Root(elements[dimming].path) && !legibility.overAll.contains(layer))
            faults.push_back(elements[k].path + " is drawn over the dimming " + elements[dimming].path);
    }

    // Under the topmost cover nothing can be reached, so nothing there can take a tap from another.
    std::size_t reachable = 0;
    for (std::size_t k = 0; k < elements.size(); ++k)
        if (elements[k].pointer && elements[k].fullScreen)
            reachable = k + 1;

    // Within one layer, blocks side by side (the children of one object) that hold
    // something the pointer reaches keep apart: a button, a card with one, a board.
    struct Block {
        Box bounds;
        bool reached = false;
    };
    std::map<std::string, Block> blocks;
    std::map<std::string, std::set<std::string>> children;
    for (std::size_t k = 0; k < elements.size(); ++k) {
        const Element& e = elements[k];
        if (e.fullScreen || e.band)
            continue;
        // The element and every object above it, each a block.
        for (std::size_t from = 0;;) {
            const std::size_t cut = e.path.find('/', from);
            const std::string block = e.path.substr(0, cut);
            Block& entry = blocks[block];
            entry.bounds = Union(entry.bounds, e.box);
            entry.reached = entry.reached || (e.pointer && k >= reachable);
            if (const std::size_t parent = block.rfind('/'); parent != std::string::npos)
                children[block.substr(0, parent)].insert(block);
            if (cut == std::string::npos)
                break;
            from = cut + 1;
        }
    }
    for (const auto& [parent, names] : children)
        for (auto a = names.begin(); a != names.end(); ++a)
            for (auto b = std::next(a); b != names.end(); ++b) {
                const Block& first = blocks[*a];
                const Block& second = blocks[*b];
                if (first.reached && second.reached && first.bounds.Overlaps(second.bounds))
                    faults.push_back(*b + " " + second.bounds.Text() + " overlaps " + *a + " " + first.bounds.Text());
            }
    // Across layers, what takes the pointer keeps off what takes it below (a banner off the
    // keys), unless it is laid exactly over it in its place (a banner over its strip).
    for (std::size_t upper = reachable; upper < elements.size(); ++upper)
        for (std::size_t lower = reachable; lower < upper; ++lower) {
            const Element& a = elements[lower];
            const Element& b = elements[upper];
            if (a.pointer && b.pointer && Root(a.path) != Root(b.path) && a.box.Overlaps(b.box) &&
                !(a.box.Covers(b.box) && b.box.Covers(a.box)))
                faults.push_back(b.path + " " + b.box.Text() + " overlaps " + a.path + " " + a.box.Text());
        }
    return faults;
}

} // namespace LayoutCheck
