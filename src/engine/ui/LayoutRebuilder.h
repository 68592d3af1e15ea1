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
// did); a frame in which no layout value changed costs nothing.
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
    static std::uint64_t dirtyVersion() { return s_dirtyVersion; }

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
    static std::vector<Entry>& Entries();
    static std::unordered_multimap<const SceneObject*, ILayoutController*>& ByObject();
    static std::unordered_set<const ILayoutController*>& Dirty();
    static void SortTopDown(std::vector<Entry>& entries);
    static void Apply(std::size_t index);

    static inline std::uint64_t s_dirtyVersion = 1;
    static inline std::uint64_t s_seenDirty = 0;
    static inline std::uint64_t s_seenLayout = 0;
};

} // namespace Engine
