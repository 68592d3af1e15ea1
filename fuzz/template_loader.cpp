// Feeds arbitrary bytes to the template loader as a view's description (clang's
// libFuzzer, under AddressSanitizer and UndefinedBehaviorSanitizer), in a run that
// knows the engine's and the game's components, the game's themes and the shipped
// templates, and a probe component with every kind of reference. A description
// the loader refuses is refused with one line naming its file and builds nothing,
// now or when asked again; one it accepts is kept for the run and instantiates
// twice into copies that are alike, share no object, and whose references each
// point into their own copy, as do those of a live copy of one.

#include "engine/ComponentOf.h"
#include "engine/Logger.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/TypeName.h"
#include "engine/templates/ComponentTypeBuilder.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystems.h"
#include "game/wiring/GameComponents.h"

#include <unistd.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace {

using Engine::SceneObject;

void Check(bool condition, int line)
{
    if (condition)
        return;
    std::fprintf(stderr, "template_loader: the check at line %d failed\n", line);
    std::abort();
}
// With the line, as this clang's library has no std::source_location.
#define Require(condition) Check((condition), __LINE__)

// Refers to other parts of its template in every way a view can.
class Probe final : public Engine::ComponentOf<Probe> {
public:
    static void Register(Engine::ComponentRegistry& registry)
    {
        registry.Add<Probe>("Probe")
            .Reference("object", &Probe::object)
            .Reference("transform", &Probe::transform)
            .Reference("image", &Probe::image)
            .References("labels", &Probe::labels)
            .TemplateProperty("spawn", [](Probe& self, Engine::TemplateRef spawn) { self.spawn = std::move(spawn); });
    }

    // Every object it refers to, by the object that holds it.
    std::vector<const SceneObject*> Targets() const
    {
        std::vector<const SceneObject*> targets;
        if (object)
            targets.push_back(object);
        if (transform)
            targets.push_back(&transform->gameObject());
        if (image)
            targets.push_back(&image->gameObject());
        for (const Engine::Label* label : labels)
            targets.push_back(label ? &label->gameObject() : nullptr);
        return targets;
    }

    SceneObject* object = nullptr;
    Engine::RectTransform* transform = nullptr;
    Engine::Image* image = nullptr;
    std::vector<Engine::Label*> labels;
    Engine::TemplateRef spawn;
};

// The packaged files with a Templates/ folder of our own: the shipped templates
// and the one under test, Fuzzed.json.
class Assets {
public:
    Assets() : _root(std::filesystem::temp_directory_path() / ("glyphica-fuzz-templates-" + std::to_string(getpid())))
    {
        const std::filesystem::path packaged = GLYPHICA_ASSETS_DIR;
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "Templates");
        for (const auto& entry : std::filesystem::directory_iterator(packaged))
            if (entry.path().filename() != "Templates")
                std::filesystem::create_directory_symlink(entry.path(), _root / entry.path().filename());
        for (const auto& entry : std::filesystem::directory_iterator(packaged / "Templates"))
            std::filesystem::create_symlink(entry.path(), _root / "Templates" / entry.path().filename());
    }
    ~Assets() { std::filesystem::remove_all(_root); }

    const std::filesystem::path& root() const { return _root; }

    void Write(std::string_view text) const
    {
        std::ofstream(_root / "Templates" / "Fuzzed.json", std::ios::binary | std::ios::trunc) << text;
    }

private:
    std::filesystem::path _root;
};

// Bit for bit, so that values that are not numbers (a theme value times an overflow) compare too.
bool Same(Engine::Vector2 a, Engine::Vector2 b)
{
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x)
           && std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
}

bool SameLayout(const Engine::RectTransform& a, const Engine::RectTransform& b)
{
    const Engine::Vector3 scaleA = a.localScale(), scaleB = b.localScale();
    return Same(a.anchorMin(), b.anchorMin()) && Same(a.anchorMax(), b.anchorMax()) && Same(a.pivot(), b.pivot())
           && Same(a.anchoredPosition(), b.anchoredPosition()) && Same(a.sizeDelta(), b.sizeDelta())
           && Same({scaleA.x, scaleA.y}, {scaleB.x, scaleB.y})
           && std::bit_cast<std::uint32_t>(scaleA.z) == std::bit_cast<std::uint32_t>(scaleB.z)
           && std::bit_cast<std::uint32_t>(a.localRotation()) == std::bit_cast<std::uint32_t>(b.localRotation());
}

void Collect(const SceneObject& object, std::vector<const SceneObject*>& into)
{
    into.push_back(&object);
    for (const auto& child : object.children())
        Collect(*child, into);
}

bool Within(const SceneObject* object, const SceneObject& root)
{
    return object && (object == &root || object->IsChildOf(root));
}

std::string PathIn(const SceneObject& object, const SceneObject& root)
{
    return &object == &root ? "" : object.Path().substr(root.Path().size() + 1);
}

// A copy built apart from the scene, before its components wake, is the
// template's elements in tree order, each with its layout and components.
void CheckBuilt(const Engine::Template& made)
{
    const std::unique_ptr<SceneObject> built = made.Build();
    Require(built != nullptr);
    std::vector<const SceneObject*> objects;
    Collect(*built, objects);
    const auto& elements = made.elements();
    Require(objects.size() == elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const SceneObject& object = *objects[i];
        const Engine::Template::Element& element = elements[i];
        Require(object.name() == element.name && object.activeSelf() == element.active);
        Require(object.components().size() == element.components.size());
        const int parent = element.parent;
        Require(parent < 0 ? &object == built.get() : object.parent() == objects[static_cast<std::size_t>(parent)]);
    }
}

void CheckAccepted(Engine::Runtime& runtime, Engine::TemplateLibrary& library, const Engine::Template& made)
{
    SceneObject& holder = runtime.CreateObject("Holder");
    SceneObject* first = library.Instantiate("Fuzzed", &holder);
    SceneObject* second = library.Instantiate("Fuzzed", &holder);
    Require(first && second && first != second && first->parent() == &holder && second->parent() == &holder);

    CheckBuilt(made);
    // The two copies in the scene woke alike (what their components did to them included), and share nothing.
    std::vector<const SceneObject*> ones, others;
    Collect(*first, ones);
    Collect(*second, others);
    Require(ones.size() == others.size());
    for (std::size_t i = 0; i < ones.size(); ++i) {
        const SceneObject& one = *ones[i];
        const SceneObject& other = *others[i];
        Require(one.name() == other.name() && one.activeSelf() == other.activeSelf());
        Require(!Within(&one, *second) && !Within(&other, *first));
        Require(one.components().size() == other.components().size());
        for (std::size_t c = 0; c < one.components().size(); ++c) {
            const Engine::Component& mine = *one.components()[c];
            const Engine::Component& its = *other.components()[c];
            Require(typeid(mine) == typeid(its));
        }
        Require(SameLayout(one.rectTransform(), other.rectTransform()));
        // A probe in each copy refers to the same parts of its own copy.
        const Probe* probe = one.GetComponent<Probe>();
        if (!probe)
            continue;
        const std::vector<const SceneObject*> targets = probe->Targets();
        const std::vector<const SceneObject*> theirs = other.GetComponent<Probe>()->Targets();
        Require(targets.size() == theirs.size());
        for (std::size_t t = 0; t < targets.size(); ++t) {
            Require(Within(targets[t], *first) && Within(theirs[t], *second));
            Require(PathIn(*targets[t], *first) == PathIn(*theirs[t], *second));
        }
        if (probe->spawn) {
            SceneObject* spawned = probe->spawn.Instantiate(&holder);
            Require(spawned && spawned->parent() == &holder);
        }
    }
    // A live copy of one, made apart from the scene before it wakes, refers to its own parts alike.
    const std::unique_ptr<SceneObject> copied = library.Copy(*first);
    std::vector<const SceneObject*> originals, copies;
    Collect(*first, originals);
    Collect(*copied, copies);
    Require(originals.size() == copies.size());
    for (std::size_t i = 0; i < originals.size(); ++i) {
        const Probe* probe = originals[i]->GetComponent<Probe>();
        if (!probe)
            continue;
        const std::vector<const SceneObject*> targets = probe->Targets();
        const std::vector<const SceneObject*> theirs = copies[i]->GetComponent<Probe>()->Targets();
        Require(targets.size() == theirs.size());
        for (std::size_t t = 0; t < targets.size(); ++t)
            Require(Within(theirs[t], *copied) && PathIn(*theirs[t], *copied) == PathIn(*targets[t], *first));
    }
    runtime.DestroyImmediate(holder);
}

bool IsLazyManager(const SceneObject& object)
{
    for (const auto& component : object.components()) {
        const Engine::Component& held = *component;
        const std::string type = Engine::DottedClassName(typeid(held));
        if (type == object.name() || type.ends_with("." + object.name()))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Assets assets;
    assets.Write(std::string_view(reinterpret_cast<const char*>(data), size));

    std::vector<std::string> log;
    const auto previous = Engine::Logger::SetSink(
        [&log](Engine::LogLevel level, std::string_view text) {
            if (level == Engine::LogLevel::Error)
                log.emplace_back(text);
        });
    {
        // A run of its own: refusals are remembered for a run.
        Engine::Runtime runtime;
        Engine::Resources::SetRoot(runtime, assets.root());
        Engine::InstallUiSystems(runtime);
        Engine::TemplateLibrary& library = Engine::TemplateLibrary::Of(runtime);
        GameComponents::Register(library);
        Probe::Register(library.registry());

        const std::shared_ptr<const Engine::Template> made = library.Load("Fuzzed");
        std::size_t refusals = 0;
        for (const std::string& line : log)
            if (line.starts_with("Templates/Fuzzed.json: ") && line.ends_with("; the template is refused"))
                ++refusals;
        if (!made) {
            Require(refusals == 1);
            const std::size_t lines = log.size();
            Require(library.Instantiate("Fuzzed", nullptr) == nullptr && library.Load("Fuzzed") == nullptr);
            Require(log.size() == lines); // remembered, not reported again
            Require(runtime.roots().empty());
        } else {
            Require(refusals == 0);
            Require(library.Load("Fuzzed") == made);
            CheckAccepted(runtime, library, *made);
            // The copies went with their holder; what may stay are managers the game makes on
            // first use (a popup asks for the screen manager as it goes): a lone object named
            // after the class it carries.
            for (const auto& root : runtime.roots())
                Require(root->children().empty() && IsLazyManager(*root));
        }
    }
    Engine::Logger::SetSink(previous);
    return 0;
}
