/*
 * Keeps a registry of layout controllers and runs again those whose inputs have changed. Marking
 * an object dirty collects the controllers on it and on its ancestors; the per-frame pass joins
 * those marks with a comparison of stored and current LayoutInputs, spreads the result upwards,
 * then applies from the root down. Version counters let a pass with nothing new return at once.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/Component.h"
#include "engine/ui/ILayoutController.h"

#include <algorithm>
#include <unordered_set>

namespace Engine {

namespace {
int Depth(const SceneObject& object)
{
    int depth = 0;
    for (const SceneObject* at = object.parent(); at; at = at->parent())
        ++depth;
    return depth;
}
} // namespace

std::vector<LayoutRebuilder::Entry>& LayoutRebuilder::Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

std::unordered_multimap<const SceneObject*, ILayoutController*>& LayoutRebuilder::ByObject()
{
    // A multimap, because one object can carry several controllers.
    static std::unordered_multimap<const SceneObject*, ILayoutController*> byObject;
    return byObject;
}

std::unordered_set<const ILayoutController*>& LayoutRebuilder::Dirty()
{
    static std::unordered_set<const ILayoutController*> dirty;
    return dirty;
}

void LayoutRebuilder::MarkLayoutDirty(const SceneObject& object)
{
    // The version rises even when no controller is registered, so pending() reports true until the
    // next pass has run.
    ++s_dirtyVersion;
    const auto& byObject = ByObject();
    if (byObject.empty())
        return;
    for (const SceneObject* at = &object; at; at = at->parent()) {
        const auto [first, last] = byObject.equal_range(at);
        for (auto it = first; it != last; ++it)
            Dirty().insert(it->second);
    }
}

void LayoutRebuilder::Register(Component& owner, ILayoutController& controller)
{
    Entries().push_back({&owner, &controller});
    ByObject().emplace(&owner.gameObject(), &controller);
    // A new entry stores inputs of 0, which a controller could also report; the mark guarantees
    // its first layout.
    MarkLayoutDirty(owner.gameObject());
}

void LayoutRebuilder::Unregister(Component& owner)
{
    auto& entries = Entries();
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.owner == &owner; });
    if (found == entries.end())
        return;
    // Copied out first, because erasing the entry invalidates the iterator that leads to it.
    ILayoutController* controller = found->controller;
    entries.erase(found);
    auto& byObject = ByObject();
    // The object is the key, so the owner must still be on the object it was registered with.
    const auto [first, last] = byObject.equal_range(&owner.gameObject());
    for (auto it = first; it != last; ++it)
        if (it->second == controller) {
            byObject.erase(it);
            break;
        }
    // The lookup entry is already gone, so the mark below reaches the remaining controllers here
    // and above without adding this one again.
    Dirty().erase(controller);
    MarkLayoutDirty(owner.gameObject());
}

// Parents before children; on one object, by stage. Entries keep their
// order between passes, so this is nearly free once sorted.
void LayoutRebuilder::SortTopDown(std::vector<Entry>& entries)
{
    // Depths are worked out anew for each sort, since objects may have moved in the tree since the
    // last one.
    for (Entry& entry : entries)
        entry.depth = Depth(entry.owner->gameObject());
    auto before = [](const Entry& a, const Entry& b) {
        if (a.depth != b.depth)
            return a.depth < b.depth;
        return a.controller->layoutStage() < b.controller->layoutStage();
    };
    if (!std::is_sorted(entries.begin(), entries.end(), before))
        std::stable_sort(entries.begin(), entries.end(), before);
}

// SetLayout may enable or disable controllers, so the entry is looked up again after it.
void LayoutRebuilder::Apply(std::size_t index)
{
    auto& entries = Entries();
    ILayoutController* controller = entries[index].controller;
    controller->SetLayout();
    if (index < entries.size() && entries[index].controller == controller) {
        // Read after SetLayout, so that what the controller itself wrote does not count as a
        // change next time.
        entries[index].inputs = controller->LayoutInputs();
        entries[index].changed = false;
    }
}

void LayoutRebuilder::ForceRebuild(RectTransform& root)
{
    const SceneObject& top = root.gameObject();
    auto& entries = Entries();
    SortTopDown(entries);
    // Controllers may register others while laying out; index, do not iterate.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SceneObject& object = entries[i].owner->gameObject();
        if (&object == &top || object.IsChildOf(top))
            Apply(i);
    }
}

bool LayoutRebuilder::pending()
{
    return RectTransform::LayoutVersion() != s_seenLayout || s_dirtyVersion != s_seenDirty;
}

void LayoutRebuilder::RebuildChanged()
{
    const std::uint64_t layoutVersion = RectTransform::LayoutVersion();
    if (layoutVersion == s_seenLayout && s_dirtyVersion == s_seenDirty)
        return;
    // Taken before any layout runs: a mark made during this pass raises the version past it and
    // keeps pending() true for another pass.
    s_seenDirty = s_dirtyVersion;
    auto& dirty = Dirty();

    auto& entries = Entries();
    SortTopDown(entries);

    // A changed controller makes the controllers above it change too: their
    // children's preferred sizes may come from it.
    bool any = false;
    for (Entry& entry : entries) {
        entry.changed = dirty.contains(entry.controller) || entry.controller->LayoutInputs() != entry.inputs;
        any = any || entry.changed;
    }
    // Cleared before the controllers run, so marks they make are kept for the next pass.
    dirty.clear();
    if (any) {
        // Holds the object of each changed controller and its ancestors up to the root, so other
        // controllers on those objects are flagged too.
        std::unordered_set<const SceneObject*> changedObjects;
        for (const Entry& entry : entries)
            if (entry.changed)
                for (const SceneObject* at = &entry.owner->gameObject(); at; at = at->parent())
                    changedObjects.insert(at);
        for (Entry& entry : entries)
            entry.changed = entry.changed || changedObjects.contains(&entry.owner->gameObject());
    }

    // Top down; a parent's pass may have resized a child group, so look again.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].changed || entries[i].controller->LayoutInputs() != entries[i].inputs)
            Apply(i);
    // Taken after the layouts, unlike the dirty version, so that the pass's own rect changes do
    // not call for another pass.
    s_seenLayout = RectTransform::LayoutVersion();
}

} // namespace Engine
