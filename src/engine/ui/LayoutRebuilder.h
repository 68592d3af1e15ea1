#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {

class Component;
class ILayoutController;
class RectTransform;
class SceneObject;

// Keeps layout groups and size fitters up to date. Each pass lays out, top
// down, only the controllers whose inputs changed (or whose nested groups
// did); a frame in which no layout value changed costs nothing. What it keeps
// (the controllers, the objects they sit on, what was marked) belongs to the
// current runtime and goes with it; outside any runtime there is no layout.
class LayoutRebuilder {
public:
    // Lays out every controller in the subtree now, changed or not.
    static void ForceRebuild(RectTransform& root);
    // The per-frame pass.
    static void RebuildChanged();
    // Whether the next pass has anything to look at.
    static bool pending();

    // Layout inputs that do not live in rect transforms (texts, group and
    // element settings, components coming and going) report changes here:
    // the controllers on the object and above it lay out again.
    static void MarkLayoutDirty(const SceneObject& object);
    static std::uint64_t dirtyVersion();

    static void Register(Component& owner, ILayoutController& controller);
    static void Unregister(Component& owner);

private:
    struct Entry {
        Component* owner;
        ILayoutController* controller;
        std::uint64_t inputs = 0;
        int depth = 0;
        bool changed = false;
    };
    // A runtime's layout.
    struct Tables {
        std::vector<Entry> entries;
        std::unordered_multimap<const SceneObject*, ILayoutController*> byObject;
        std::unordered_set<const ILayoutController*> dirty;
        std::uint64_t dirtyVersion = 1;
        std::uint64_t seenDirty = 0;
        std::uint64_t seenLayout = 0;
    };
    // The current runtime's tables, made on first use; nullptr outside any runtime.
    static Tables* Current();
    // The same, or nullptr while it has none.
    static const Tables* Existing();
    static void MarkDirty(Tables& tables, const SceneObject& object);
    static void SortTopDown(std::vector<Entry>& entries);
    static void Apply(Tables& tables, std::size_t index);
};

} // namespace Engine
