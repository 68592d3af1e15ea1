/*
 * Keeps a list of layout controllers per runtime and decides which of them must run SetLayout. Two
 * things call for a layout: marks left through MarkLayoutDirty, Register and Unregister, and a
 * difference between a controller's LayoutInputs and the value stored after its last layout.
 * RebuildChanged sorts the entries top down, spreads each change to the controllers above it, then
 * applies them in order, so a parent sizes its children before they lay out their own. Version
 * counters for marks and for rect transforms let pending and RebuildChanged stop early when
 * neither has moved.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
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

LayoutRebuilder::Tables* LayoutRebuilder::Current()
{
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? &runtime->services().Get<Tables>() : nullptr;
}

const LayoutRebuilder::Tables* LayoutRebuilder::Existing() { return Runtime::FindCurrent<Tables>(); }

std::uint64_t LayoutRebuilder::dirtyVersion()
{
    // Tables start counting at 1, so 0 means that there are none yet.
    const Tables* tables = Existing();
    return tables ? tables->dirtyVersion : 0;
}

void LayoutRebuilder::MarkLayoutDirty(const SceneObject& object)
{
    if (Tables* tables = Current())
        MarkDirty(*tables, object);
}

void LayoutRebuilder::MarkDirty(Tables& tables, const SceneObject& object)
{
    // The version moves even when no controller is registered, so pending still reports the change
    // until a pass has recorded it as seen.
    ++tables.dirtyVersion;
    if (tables.byObject.empty())
        return;
    for (const SceneObject* at = &object; at; at = at->parent()) {
        const auto [first, last] = tables.byObject.equal_range(at);
        for (auto it = first; it != last; ++it)
            tables.dirty.insert(it->second);
    }
}

void LayoutRebuilder::Register(Component& owner, ILayoutController& controller)
{
    Tables* tables = Current();
    if (!tables)
        return;
    // The stored inputs start at 0, which a real value might equal, so the mark below is what
    // makes sure the next pass lays the controller out.
    tables->entries.push_back({&owner, &controller});
    tables->byObject.emplace(&owner.gameObject(), &controller);
    MarkDirty(*tables, owner.gameObject());
}

void LayoutRebuilder::Unregister(Component& owner)
{
    Tables* tables = Current();
    if (!tables)
        return;
    auto& entries = tables->entries;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.owner == &owner; });
    if (found == entries.end())
        return;
    ILayoutController* controller = found->controller;
    entries.erase(found);
    auto& byObject = tables->byObject;
    const auto [first, last] = byObject.equal_range(&owner.gameObject());
    // Several controllers may share an object, so only the pair with this one goes. The loop must
    // stop there, as erase invalidates the iterator.
    for (auto it = first; it != last; ++it)
        if (it->second == controller) {
            byObject.erase(it);
            break;
        }
    // The pointer must not outlive the registration in the dirty set. Marking comes last, when
    // byObject no longer lists the controller, so it reaches only those that remain.
    tables->dirty.erase(controller);
    MarkDirty(*tables, owner.gameObject());
}

// Parents before children; on one object, by stage. Entries keep their
// order between passes, so this is nearly free once sorted.
void LayoutRebuilder::SortTopDown(std::vector<Entry>& entries)
{
    // Depth is counted afresh each time, because objects may have been reparented since the last
    // pass.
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
void LayoutRebuilder::Apply(Tables& tables, std::size_t index)
{
    auto& entries = tables.entries;
    // The pointer is copied out because SetLayout can grow or shrink the vector, which would leave
    // a reference to the entry dangling.
    ILayoutController* controller = entries[index].controller;
    controller->SetLayout();
    if (index < entries.size() && entries[index].controller == controller) {
        // Read after SetLayout, so what the controller itself changed is not taken for a new
        // change next time.
        entries[index].inputs = controller->LayoutInputs();
        entries[index].changed = false;
    }
}

void LayoutRebuilder::ForceRebuild(RectTransform& root)
{
    // The dirty set and the seen versions stay as they are, so a later RebuildChanged still makes
    // its own check.
    Tables* tables = Current();
    if (!tables)
        return;
    const SceneObject& top = root.gameObject();
    auto& entries = tables->entries;
    SortTopDown(entries);
    // Controllers may register others while laying out; index, do not iterate.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SceneObject& object = entries[i].owner->gameObject();
        if (&object == &top || object.IsChildOf(top))
            Apply(*tables, i);
    }
}

bool LayoutRebuilder::pending()
{
    const Tables* tables = Existing();
    return tables && (RectTransform::LayoutVersion() != tables->seenLayout || tables->dirtyVersion != tables->seenDirty);
}

void LayoutRebuilder::RebuildChanged()
{
    Tables* tables = Current();
    const std::uint64_t layoutVersion = RectTransform::LayoutVersion();
    if (!tables || (layoutVersion == tables->seenLayout && tables->dirtyVersion == tables->seenDirty))
        return;
    // Recorded before any SetLayout runs: a mark made during the pass leaves dirtyVersion ahead,
    // and the next pass picks it up.
    tables->seenDirty = tables->dirtyVersion;
    auto& dirty = tables->dirty;

    auto& entries = tables->entries;
    SortTopDown(entries);

    // A changed controller makes the controllers above it change too: their
    // children's preferred sizes may come from it.
    bool any = false;
    for (Entry& entry : entries) {
        entry.changed = dirty.contains(entry.controller) || entry.controller->LayoutInputs() != entry.inputs;
        any = any || entry.changed;
    }
    // Emptied before the layouts run, so that marks they make are kept for the next pass.
    dirty.clear();
    if (any) {
        std::unordered_set<const SceneObject*> changedObjects;
        // With groups on A, its child B and B's child C, a change on C alone puts all three
        // objects in the set, and all three groups lay out; a sibling of B stays out.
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
            Apply(*tables, i);
    // Taken after the pass, so the rect changes made by the layouts themselves do not call for
    // another one.
    tables->seenLayout = RectTransform::LayoutVersion();
}

} // namespace Engine
