/*
 * Turns the JSON text of one description into a Template, a flat list of elements in tree order
 * with setters and references. Compile reads the root and its children recursively; an entry that
 * names another template has that template's finished elements copied in. Each property value goes
 * to its type's reader, which calls back through AddSetter and AddReference. Those callbacks file
 * their work under _element, _component and _property, so these must be set before a reader runs.
 * References wait as paths until the whole tree is read, then become element indices. The first
 * step to fail ends the compile, its message passing through _error.
 */
#include "engine/templates/TemplateCompiler.h"

#include "engine/JsonReader.h"
#include "engine/SceneObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/TemplateLibrary.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// JSON has no comment syntax, so a "comment" key is let through wherever unknown keys are refused.
bool IsComment(const std::string& key) { return key == "comment"; }

// No leading slash for the root: "" and "Window" give "Window", then "Window" and "Cell" give
// "Window/Cell". ReadInstance relies on this form when it cuts the root's name off a path.
std::string Join(const std::string& path, const std::string& name) { return path.empty() ? name : path + "/" + name; }

} // namespace

// The theme lookup holds the library by reference, so the library must outlive the compiler. _made
// is created here and never replaced, so one compiler serves one description.
TemplateCompiler::TemplateCompiler(TemplateLibrary& library, std::string name)
    : _library(library), _made(std::make_shared<Template>(std::move(name))),
      _themes([&library](std::string_view themeName) { return library.FindTheme(themeName); })
{
}

std::string TemplateCompiler::Where(int element) const
{
    return "element '" + _made->elements()[static_cast<std::size_t>(element)].path + "'";
}

// Returns false so that a caller can fail and return in one statement. An empty `where` stores the
// bare message, which a caller that knows the element wraps later; `message` may then be _error
// itself, as the new text is built before it is assigned.
bool TemplateCompiler::Fail(const std::string& where, const std::string& message)
{
    _error = where.empty() ? message : where + ": " + message;
    return false;
}

std::shared_ptr<Template> TemplateCompiler::Compile(std::string_view text, std::string& error)
{
    const auto document = JsonReader::Read(text, error);
    if (!document)
        return nullptr;
    const nlohmann::json& json = *document;
    if (!json.is_object()) {
        error = "the description is not an element (a JSON object)";
        return nullptr;
    }
    // The order matters: references can only be resolved once every element is in the list, and
    // Check needs their targets.
    if (!ReadElement(json, -1, "") || !ResolveReferences() || !_made->Check(_error)) {
        error = _error;
        return nullptr;
    }
    return _made;
}

// Adds the element before its components and children, so a parent's index is always lower than
// its children's. FindElement depends on that order.
bool TemplateCompiler::ReadElement(const nlohmann::json& json, int parent, const std::string& parentPath)
{
    if (!json.is_object())
        return Fail("element under '" + parentPath + "'", "a child is not an element (a JSON object)");
    // Tested before the name, because an instance may go without one and take the nested root's.
    if (json.contains("template"))
        return ReadInstance(json, parent, parentPath);
    const auto name = json.find("name");
    if (name == json.end() || !name->is_string() || name->get<std::string>().empty())
        return Fail("element under '" + (parentPath.empty() ? "." : parentPath) + "'", "an element needs a \"name\"");
    const std::string path = Join(parentPath, name->get<std::string>());
    const std::string where = "element '" + path + "'";
    // An unknown key is an error, so a misspelt "childen" is reported instead of silently dropping
    // a subtree.
    for (const auto& [key, value] : json.items())
        if (key != "name" && key != "active" && key != "rect" && key != "components" && key != "children" &&
            !IsComment(key))
            return Fail(where, "unknown key \"" + key + "\"");

    Template::Element element;
    element.name = name->get<std::string>();
    element.parent = parent;
    element.path = path;
    if (const auto active = json.find("active"); active != json.end()) {
        if (!active->is_boolean())
            return Fail(where, "\"active\" is true or false");
        element.active = active->get<bool>();
    }
    // ReadLayout does not know the element and leaves a bare message, which gets its place here.
    if (const auto rect = json.find("rect"); rect != json.end() && !ReadLayout(*rect, element.layout))
        return Fail(where, _error);
    // The size before the push is the index the element gets. From here on it is reached by index,
    // since adding children can reallocate the list and leave a reference dangling.
    const int index = static_cast<int>(_made->elements().size());
    _made->elements().push_back(std::move(element));
    if (const auto components = json.find("components"); components != json.end() && !ReadComponents(*components, index))
        return false;
    return ReadChildren(json, index, path);
}

// Reads depth first, so an element's whole subtree follows it in the list before its next sibling.
bool TemplateCompiler::ReadChildren(const nlohmann::json& json, int element, const std::string& path)
{
    const auto children = json.find("children");
    if (children == json.end())
        return true;
    if (!children->is_array())
        return Fail("element '" + path + "'", "\"children\" is a list of elements");
    for (const auto& child : *children)
        if (!ReadElement(child, element, path))
            return false;
    return true;
}

bool TemplateCompiler::ReadInstance(const nlohmann::json& json, int parent, const std::string& parentPath)
{
    // Indexing a const JSON object needs the key to exist; ReadElement has checked that it does.
    const auto& templateName = json["template"];
    // A value that is not a string is shown as its JSON text, so messages can name the element
    // before the type is checked.
    const std::string shownName = templateName.is_string() ? templateName.get<std::string>() : templateName.dump();
    const std::string guess = json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>() : shownName;
    const std::string where = "element '" + Join(parentPath, guess) + "'";
    for (const auto& [key, value] : json.items())
        if (key != "template" && key != "name" && key != "active" && key != "rect" && key != "set" &&
            key != "components" && key != "children" && !IsComment(key))
            return Fail(where, "unknown key \"" + key + "\"");
    if (!templateName.is_string())
        return Fail(where, "\"template\" is a template name");
    bool cycle = false;
    const auto nested = _library.LoadNested(shownName, cycle);
    // Copying in a template that is still being read would never end, so unlike in TemplateNamed a
    // cycle is refused here.
    if (cycle)
        return Fail(where, "template '" + shownName + "' contains itself");
    if (!nested)
        return Fail(where, "template '" + shownName + "' is refused");

    // The instance's elements join this template, paths prefixed with where it sits.
    const int offset = static_cast<int>(_made->elements().size());
    // Without a "name" the instance takes the nested root's name, not the template name that
    // `guess` falls back on.
    const std::string rootName = json.contains("name") ? guess : nested->elements().front().name;
    const std::string path = Join(parentPath, rootName);
    // Elements are copied by value, which leaves the nested template unchanged for its other uses.
    for (Template::Element element : nested->elements()) {
        // Keeps what follows the nested root's name: "Button/Icon" gives "/Icon", and the root
        // "Button", having no slash, gives "". Placed at "Window/Ok" they become "Window/Ok/Icon"
        // and "Window/Ok".
        const std::string inner = element.path.substr(std::min(element.path.size(), element.path.find('/')));
        element.path = path + inner;
        // With an offset of 5, nested element 2 under parent 1 becomes element 7 under parent 6.
        // The nested root, whose parent is -1, goes under the instance's parent.
        element.parent = element.parent < 0 ? parent : element.parent + offset;
        _made->elements().push_back(std::move(element));
    }
    // These targets are already indices, so they only need shifting and skip _pending. Component
    // indices stay as they are, because later components are appended after the nested ones.
    for (Template::Reference reference : nested->references()) {
        reference.element += offset;
        for (int& target : reference.targets)
            target += offset;
        _made->references().push_back(std::move(reference));
    }
    // This reference holds only until another element is added, which ReadChildren may do; the
    // calls below therefore take the offset.
    Template::Element& root = _made->elements()[static_cast<std::size_t>(offset)];
    root.name = rootName;
    if (const auto active = json.find("active"); active != json.end()) {
        if (!active->is_boolean())
            return Fail("element '" + path + "'", "\"active\" is true or false");
        root.active = active->get<bool>();
    }
    // Starts from the nested root's layout, so a rect with only "size" keeps the nested anchors
    // and pivot.
    if (const auto rect = json.find("rect"); rect != json.end() && !ReadLayout(*rect, root.layout))
        return Fail("element '" + path + "'", _error);
    // Overrides come before the added components and children, so "set" reaches only what the
    // nested template brought.
    if (const auto overrides = json.find("set"); overrides != json.end() && !ReadOverrides(*overrides, offset))
        return false;
    if (const auto components = json.find("components"); components != json.end() && !ReadComponents(*components, offset))
        return false;
    return ReadChildren(json, offset, path);
}

// Changes `layout` in place: keys that are absent keep the values it came with.
bool TemplateCompiler::ReadLayout(const nlohmann::json& rect, Template::Layout& layout)
{
    if (!rect.is_object())
        return Fail("", "\"rect\" is an object");
    static const char* const kKeys[] = {"stretch", "anchor", "anchorMin", "anchorMax", "pivot", "size",
                                        "position", "offsetMin", "offsetMax", "scale", "rotation"};
    for (const auto& [key, value] : rect.items())
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys) && !IsComment(key))
            return Fail("", "unknown rect key \"" + key + "\"");
    // The keys apply in this order, on a transform that starts as the layout stands.
    SceneObject scratch;
    RectTransform& t = scratch.rectTransform();
    t.SetAnchors(layout.anchorMin, layout.anchorMax);
    t.SetPivot(layout.pivot);
    t.SetSizeDelta(layout.sizeDelta);
    t.SetAnchoredPosition(layout.anchoredPosition);
    std::string error;
    // Gives nullopt both for an absent key and for a bad value; only the bad value leaves a
    // message in _error.
    auto vector = [&](const char* key) -> std::optional<Vector2> {
        const auto found = rect.find(key);
        if (found == rect.end())
            return std::nullopt;
        auto value = TemplateValues::Read<Vector2>(*found, _themes, error);
        if (!value)
            Fail("", std::string("rect \"") + key + "\": " + error);
        return value;
    };
    // Insets point inwards, so right and top are negated: [10, 20, 5, 15] gives a minimum offset
    // of (10, 15) and a maximum of (-20, -5).
    if (const auto stretch = rect.find("stretch"); stretch != rect.end()) {
        if (stretch->is_boolean() && stretch->get<bool>()) {
            t.Stretch();
        } else if (const auto insets = TemplateValues::Read<RectOffset>(*stretch, _themes, error)) {
            t.Stretch({insets->left, insets->bottom}, {-insets->right, -insets->top});
        } else {
            return Fail("", "rect \"stretch\" is true or [left, right, top, bottom] insets");
        }
    }
    // "anchor" sets both corners and the next two keys can move one of them: "anchor" [0, 0] with
    // "anchorMax" [1, 0] ends as (0, 0) to (1, 0), whatever order the file writes them in.
    if (auto v = vector("anchor"))
        t.SetAnchors(*v, *v);
    if (auto v = vector("anchorMin"))
        t.SetAnchorMin(*v);
    if (auto v = vector("anchorMax"))
        t.SetAnchorMax(*v);
    if (auto v = vector("pivot"))
        t.SetPivot(*v);
    if (auto v = vector("size"))
        t.SetSizeDelta(*v);
    if (auto v = vector("position"))
        t.SetAnchoredPosition(*v);
    if (auto v = vector("offsetMin"))
        t.SetOffsetMin(*v);
    if (auto v = vector("offsetMax"))
        t.SetOffsetMax(*v);
    // Catches a bad vector from any of the keys above. This works because _error is still empty on
    // entry, as every earlier failure ends the compile.
    if (!_error.empty())
        return false;
    if (const auto scale = rect.find("scale"); scale != rect.end()) {
        const auto value = TemplateValues::Read<Vector3>(*scale, _themes, error);
        if (!value)
            return Fail("", "rect \"scale\": " + error);
        layout.scale = *value;
    }
    if (const auto rotation = rect.find("rotation"); rotation != rect.end()) {
        const auto value = TemplateValues::Read<float>(*rotation, _themes, error);
        if (!value)
            return Fail("", "rect \"rotation\": " + error);
        layout.rotation = *value;
    }
    layout.anchorMin = t.anchorMin();
    layout.anchorMax = t.anchorMax();
    layout.pivot = t.pivot();
    layout.sizeDelta = t.sizeDelta();
    layout.anchoredPosition = t.anchoredPosition();
    return true;
}

bool TemplateCompiler::ReadComponents(const nlohmann::json& list, int element)
{
    const std::string where = Where(element);
    if (!list.is_array())
        return Fail(where, "\"components\" is a list of components");
    for (const auto& entry : list) {
        const auto type = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || type == entry.end() || !type->is_string())
            return Fail(where, "a component needs a \"type\"");
        const auto found = _library.registry().Find(type->get<std::string>());
        if (!found)
            return Fail(where, "unknown component type '" + type->get<std::string>() + "'");
        auto& components = _made->elements()[static_cast<std::size_t>(element)].components;
        // AddSetter and AddReference file under this pair while the properties are read. The plan
        // must also be in the list by then, since AddSetter writes into it. On an instance root
        // that already has two components, the first one added gets index 2.
        _element = element;
        _component = static_cast<int>(components.size());
        components.push_back({found, {}});
        if (!ReadProperties(entry, *found, ""))
            return Fail(where, _error);
    }
    return true;
}

// Setters are added in the order of the JSON object's keys, which nlohmann::json sorts by name:
// "fontSize" is applied before "text" even when written after it.
bool TemplateCompiler::ReadProperties(const nlohmann::json& json, const ComponentType& type, const std::string& prefix)
{
    for (const auto& [key, value] : json.items()) {
        // Skipped at the top level only; inside a group these keys are looked up as members, such
        // as "name.type".
        if (prefix.empty() && (key == "type" || IsComment(key)))
            continue;
        const std::string name = prefix + key;
        const ComponentType::Property* property = type.FindProperty(name);
        // A property with the full name comes first, so one that takes an object reads it whole.
        // Otherwise groups nest: {"a": {"b": {"c": 1}}} looks up "a.b.c".
        if (!property && value.is_object()) {
            // A group: its members are the properties "name.member".
            if (!ReadProperties(value, type, name + "."))
                return false;
            continue;
        }
        if (!property) {
            _error = type.name() + " has no property '" + name + "'";
            return false;
        }
        // Kept for AddReference, which names the property in its message.
        _property = name;
        std::string error;
        if (!property->read(value, *this, error)) {
            _error = type.name() + " property '" + name + "': " + error;
            return false;
        }
    }
    return true;
}

// Adds to the component's existing setters without removing any. Setters run in order, so the
// value given here is applied after the nested template's own.
bool TemplateCompiler::ReadOverrides(const nlohmann::json& list, int instanceRoot)
{
    const std::string where = Where(instanceRoot);
    if (!list.is_array())
        return Fail(where, "\"set\" is a list of {\"path\", \"type\", properties}");
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            return Fail(where, "a \"set\" entry needs a \"type\"");
        // Without a "path" the entry sets the instance's root.
        const std::string path = entry.contains("path") && entry["path"].is_string() ? entry["path"].get<std::string>() : "";
        std::string error;
        const auto target = FindElement(instanceRoot, path, error);
        if (!target)
            return Fail(where, "\"set\" path: " + error);
        const std::string typeName = entry["type"].get<std::string>();
        const auto type = _library.registry().Find(typeName);
        if (!type)
            return Fail(where, "unknown component type '" + typeName + "'");
        const auto& components = _made->elements()[static_cast<std::size_t>(*target)].components;
        int index = -1;
        // Takes the first component of the type when an element has several. Types are compared by
        // address, so the registry must give the same object for a name each time.
        for (std::size_t c = 0; c < components.size() && index < 0; ++c)
            if (components[c].type == type)
                index = static_cast<int>(c);
        const std::string targetWhere = Where(*target);
        if (index < 0)
            return Fail(targetWhere, "has no " + typeName + " to set");
        _element = *target;
        _component = index;
        // Works on a copy without "path", which ReadProperties would otherwise look up as a
        // property of the component.
        nlohmann::json properties = entry;
        properties.erase("path");
        if (!ReadProperties(properties, *type, ""))
            return Fail(targetWhere, _error);
    }
    return true;
}

// Walks down from `from` one name at a time. An empty path gives `from` itself, so the starting
// element's own name is not part of the path.
std::optional<int> TemplateCompiler::FindElement(int from, std::string_view path, std::string& error) const
{
    const auto& elements = _made->elements();
    // Refuses ".." as a whole segment, whether alone, first, in the middle or last; a name such as
    // "a..b" passes.
    if (path.starts_with('/') || path == ".." || path.starts_with("../") || path.find("/../") != std::string_view::npos ||
        path.ends_with("/..")) {
        error = "'" + std::string(path) + "' leads out of the template";
        return std::nullopt;
    }
    int at = from;
    std::string_view rest = path;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // Empty and "." segments stay where they are, so "./Panel//Cell/" finds the same element
        // as "Panel/Cell".
        if (part.empty() || part == ".")
            continue;
        int next = -1;
        // Children come after their parent in the list, so the search can start just past it. The
        // parent test passes over deeper descendants, and of siblings with the same name the first
        // is taken.
        for (std::size_t i = static_cast<std::size_t>(at) + 1; i < elements.size() && next < 0; ++i)
            if (elements[i].parent == at && elements[i].name == part)
                next = static_cast<int>(i);
        if (next < 0) {
            error = "no element '" + std::string(path) + "'";
            return std::nullopt;
        }
        at = next;
    }
    return at;
}

// Runs after the whole tree is read, so a reference may name an element written later in the file.
bool TemplateCompiler::ResolveReferences()
{
    for (PendingReference& pending : _pending) {
        for (const std::string& path : pending.paths) {
            std::string error;
            // Index 0 is the root of this description, so a path in a "set" entry also starts
            // there and not at the instance. Targets keep the order of the paths.
            const auto target = FindElement(0, path, error);
            if (!target)
                return Fail(pending.reference.where, error);
            pending.reference.targets.push_back(*target);
        }
        _made->references().push_back(std::move(pending.reference));
    }
    _pending.clear();
    return true;
}

// Only names the template for later use and copies nothing in, so a cycle is allowed here and
// leaves `found` null.
std::optional<TemplateRef> TemplateCompiler::TemplateNamed(std::string_view name, std::string& error)
{
    bool cycle = false;
    auto found = _library.LoadNested(name, cycle);
    if (!found && !cycle) {
        error = "template '" + std::string(name) + "' is refused";
        return std::nullopt;
    }
    // One being read right now (it names this one back) is found when first used.
    return TemplateRef(std::string(name), std::move(found));
}

// Called by property readers, so it is valid only while ReadProperties runs for the component that
// _element and _component point at.
void TemplateCompiler::AddSetter(std::function<void(Component&)> setter)
{
    _made->elements()[static_cast<std::size_t>(_element)].components[static_cast<std::size_t>(_component)].setters.push_back(
        std::move(setter));
}

void TemplateCompiler::AddReference(std::vector<std::string> paths, Fits fits, const char* kind, Bind bind)
{
    PendingReference pending;
    pending.reference.element = _element;
    pending.reference.component = _component;
    pending.reference.fits = fits;
    // Kept as a bare pointer, so the text must outlive the template, as a string literal does.
    pending.reference.kind = kind;
    pending.reference.bind = std::move(bind);
    // Built now, because _element and _property will have moved on by the time the paths are
    // resolved.
    pending.reference.where = Where(_element) + ": property '" + _property + "'";
    pending.paths = std::move(paths);
    _pending.push_back(std::move(pending));
}

} // namespace Engine
