/*
 * Exercises TemplateLibrary from JSON text on disk to live objects in a Runtime. The tests write
 * files into a temporary Templates folder, load or instantiate them by name, and inspect the
 * objects, the references between them and the logged errors. Linker has members for several forms
 * of reference, so one panel can cover them together. The root folder, registrations and theme
 * must be in place before a template that uses them is loaded. A library keeps what it has loaded,
 * so a test that needs a new reading takes a new Runtime.
 */
#include "engine/ComponentOf.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// A component that refers to other parts of its template, the way views do,
// in every form a reference is registered in.
class Linker : public ComponentOf<Linker> {
public:
    // Registration goes to the registry passed in, so a test that makes another Runtime has to
    // call this again if its templates use Linker.
    static void Register(ComponentRegistry& registry)
    {
        // The strings are the keys used in the JSON. badge takes two member pointers because its
        // target sits inside parts, size.width reads a "width" nested in a "size" object, and made
        // has no key: a copy re-points it, but no description can set it.
        registry.Add<Linker>("Linker")
            .Reference("image", &Linker::image)
            .Reference("object", &Linker::object)
            .Reference("transform", &Linker::transform)
            .References("labels", &Linker::labels)
            .Reference("badge", &Linker::parts, &Parts::badge)
            .References("corners", &Linker::corners)
            .Remapped(&Linker::made)
            .TemplateProperty("spawn", [](Linker& self, TemplateRef spawn) { self.spawn = std::move(spawn); })
            .Field("count", &Linker::count)
            .Value<float>("size.width", [](Linker& self, float width) { self.width = width; });
    }

    // Every object it refers to, by the object that holds it.
    std::vector<const SceneObject*> Targets() const
    {
        // The order is fixed, five single references, then labels, then corners, so the lists of
        // an original and its copy can be compared index by index. image, transform and the labels
        // are dereferenced and must be set; object, badge and made go in as they are, null
        // included.
        std::vector<const SceneObject*> targets{object, &image->gameObject(), &transform->gameObject(), parts.badge, made};
        for (const Label* label : labels)
            targets.push_back(&label->gameObject());
        // An empty corner keeps its slot as null, so the positions still line up.
        for (const Image* corner : corners)
            targets.push_back(corner ? &corner->gameObject() : nullptr);
        return targets;
    }

    struct Parts {
        SceneObject* badge = nullptr;
    };

    // The pointers here only refer to parts of the scene; Linker frees none of them.
    Image* image = nullptr;
    SceneObject* object = nullptr;
    RectTransform* transform = nullptr;
    std::vector<Label*> labels;
    Parts parts;
    // The braces null both slots. Without them the pointers would start indeterminate, and Targets
    // tests them for null.
    std::array<Image*, 2> corners{};
    SceneObject* made = nullptr; // set by code, not by descriptions
    TemplateRef spawn;
    int count = 0;
    float width = 0.0f;
};

// Built on Linker and registered on its own by nobody.
class PlainLinker final : public ComponentOf<PlainLinker, Linker> {};

// Gives each test its own folder, Runtime and library, with Linker and the Look theme already
// registered. The constructor loads nothing, so a test writes its files first and then asks for
// them by name.
class TemplateLibraryTest : public ::testing::Test {
protected:
    TemplateLibraryTest()
    {
        // An ofstream does not create folders, so without this Write would fail with no message.
        std::filesystem::create_directories(folder / "Templates");
        // Templates are looked up below this root, as Templates/NAME.json.
        Resources::SetRoot(runtime, folder.path());
        Linker::Register(library.registry());
        // The theme answers by field name: ink is a colour, gap is the number 6, and any other
        // name gives nullopt, which marks it as unknown instead of supplying a default.
        library.AddTheme("Look", [](std::string_view field) -> std::optional<ThemeValue> {
            if (field == "ink")
                return Color::FromBytes(0x2B, 0x2A, 0x33);
            if (field == "gap")
                return 6.0f;
            return std::nullopt;
        });
    }
    void Write(const std::string& name, const std::string& text)
    {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a following Load reads it. An existing file of that name is replaced.
        std::ofstream(folder / "Templates" / (name + ".json")) << text;
    }

    // A panel whose Linker refers to its parts, and a badge template it holds and names.
    void WritePanel()
    {
        // Badge starts out active with the text 0. Panel overrides both for the instance it
        // contains, which lets a test tell an override from a change to the template.
        Write("Badge", R"({"name": "Badge", "rect": {"size": [40, 40]},
            "components": [{"type": "Image", "color": "#FF0000"}],
            "children": [{"name": "Count", "components": [{"type": "Label", "text": "0"}]}]})");
        // The third and fourth numbers of "stretch" are the top and bottom insets, so offsetMax.y
        // becomes -20 and offsetMin.y 0. "@Look.gap*2" is worked out as 6 * 2 = 12. Paths such as
        // Body/Badge start below the element that holds the Linker.
        Write("Panel", R"({
            "name": "Panel",
            "rect": {"stretch": [10, 10, 20, 0]},
            "components": [
              {"type": "Image", "color": "@Look.ink"},
              {"type": "Linker", "image": "", "object": "Body/Badge", "transform": "Body",
               "labels": ["Title", "Body/Badge/Count"], "badge": "Body/Badge", "corners": ["Body/Badge"],
               "spawn": "Badge", "count": 3, "size": {"width": "@Look.gap*2"}}
            ],
            "children": [
              {"name": "Title", "components": [{"type": "Label", "text": "Hello"}]},
              {"name": "Body", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [300, "@Look.gap"]},
               "children": [{"template": "Badge", "active": false, "rect": {"position": [5, -5]},
                             "set": [{"path": "Count", "type": "Label", "text": "7"}]}]}
            ]})");
    }

    // Declared first and so destroyed last: the Runtime that reads from the folder is gone before
    // the folder object is.
    TempFolder folder;
    Runtime runtime;
    // Refers to the library that belongs to runtime, so it must be initialised after it.
    TemplateLibrary& library = TemplateLibrary::Of(runtime);
};

// Every fault refuses the whole template with one line naming the file and the
// element, and builds nothing.
TEST_F(TemplateLibraryTest, WhatALoaderCannotUseRefusesTheTemplateWithOneLine)
{
    const std::string box = R"({"name": "Box", "components": [{"type": "Label"}]})";
    std::string deep = box;
    // Each pass wraps the text so far in one more parent, which takes the nesting far past the 128
    // levels named in the last case's message.
    for (int level = 0; level < 12000; ++level)
        deep = R"({"name": "E", "children": [)" + deep + "]}";
    // message is a fragment to look for in the logged line, so a case may give just the part that
    // sets its fault apart. The file prefix is checked separately.
    const struct {
        const char* fault;
        std::string text;
        std::string message;
    } cases[] = {
        {"unknown type", R"({"name": "Root", "children": [{"name": "Box", "components": [{"type": "Imag"}]}]})",
         "element 'Root/Box': unknown component type 'Imag'"},
        {"unknown property", R"({"name": "Root", "children": [{"name": "Box", "components": [{"type": "Image", "colour": "#FFFFFF"}]}]})",
         "element 'Root/Box': Image has no property 'colour'"},
        {"wrong kind", R"({"name": "Root", "components": [{"type": "Image", "color": 12}]})",
         "element 'Root': Image property 'color': expected a colour"},
        {"wrong kind in a list", R"({"name": "Root", "components": [{"type": "Linker", "labels": ["Box", 3]}], "children": [)" + box + "]}",
         "element 'Root': Linker property 'labels': expected a path, not 3"},
        {"unknown theme value", R"({"name": "Root", "components": [{"type": "Image", "color": "@Look.paper"}]})",
         "element 'Root': Image property 'color': no theme value \"@Look.paper\""},
        {"theme value of the wrong kind", R"({"name": "Root", "components": [{"type": "Image", "color": "@Look.gap"}]})",
         "theme value \"@Look.gap\" is not a colour"},
        {"bad path", R"({"name": "Root", "components": [{"type": "Linker", "object": "Box/Nowhere"}], "children": [)" + box + "]}",
         "element 'Root': property 'object': no element 'Box/Nowhere'"},
        {"path to the wrong component", R"({"name": "Root", "components": [{"type": "Linker", "image": "Box"}], "children": [)" + box + "]}",
         "element 'Root': property 'image': 'Root/Box' has no Image"},
        {"path out of the template", R"({"name": "Root", "components": [{"type": "Linker", "object": "../Other"}]})",
         "'../Other' leads out of the template"},
        {"a template that contains itself", R"({"name": "Root", "children": [{"template": "Bad"}]})",
         "element 'Root/Bad': template 'Bad' contains itself"},
        {"unknown element key", R"({"name": "Root", "child": []})", "element 'Root': unknown key \"child\""},
        {"a font outside the fonts", R"({"name": "Root", "components": [{"type": "Label", "font": "../../../usr/share/fonts/truetype/dejavu/DejaVuSans"}]})",
         "element 'Root': Label property 'font': expected the name of a font in Fonts/NAME.ttf, not \"../../../usr/share/fonts/truetype/dejavu/DejaVuSans\""},
        {"a font by its full path", R"({"name": "Root", "components": [{"type": "Label", "font": "/usr/share/fonts/truetype/dejavu/DejaVuSans"}]})",
         "expected the name of a font in Fonts/NAME.ttf"},
        {"a font that is not there", R"({"name": "Root", "components": [{"type": "Label", "font": "NoSuchFont"}]})",
         "expected the name of a font in Fonts/NAME.ttf, not \"NoSuchFont\""},
        {"nameless element", R"({"name": "Root", "children": [{"components": []}]})", "element under 'Root': an element needs a \"name\""},
        {"bad rect", R"({"name": "Root", "rect": {"size": [1]}})", "element 'Root': rect \"size\": expected 2 numbers"},
        {"not JSON", R"({"name": "Root",)", "not valid JSON"},
        {"a number too large", R"({"name": "Root", "rect": {"size": [55e555, 1]}})", "not valid JSON"},
        {"elements nested 12,000 deep", deep, "nested deeper than 128 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        Runtime fresh; // each case in a library of its own, so nothing is remembered
        Resources::SetRoot(fresh, folder.path());
        TemplateLibrary& own = TemplateLibrary::Of(fresh);
        Linker::Register(own.registry());
        // This theme knows only gap, so @Look.paper has no value, while @Look.gap is a number
        // where Image wants a colour.
        own.AddTheme("Look", [](std::string_view field) -> std::optional<ThemeValue> {
            return field == "gap" ? std::optional<ThemeValue>(6.0f) : std::nullopt;
        });
        // Each text goes into the same Bad.json. That is also why a child that names the template
        // Bad makes the file contain itself.
        Write("Bad", c.text);
        // One capture spans both calls below. A second report from Instantiate, after Load has
        // already refused the file, would bring the count to two.
        LogCapture log;
        EXPECT_EQ(own.Load("Bad"), nullptr);
        EXPECT_EQ(own.Instantiate("Bad", nullptr), nullptr);
        const auto errors = log.Errors();
        // Must be an ASSERT, because errors[0] is read next. A failure here leaves the whole test,
        // so the cases after it do not run.
        ASSERT_EQ(errors.size(), 1u) << "refused once, and remembered";
        EXPECT_TRUE(errors[0].starts_with("Templates/Bad.json: ")) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        EXPECT_TRUE(fresh.roots().empty()) << "nothing half built";
    }
    // The cases above used libraries of their own, so the fixture's library has not loaded
    // anything yet. Here the complete log is compared, not a fragment.
    LogCapture log;
    EXPECT_EQ(library.Load("Missing"), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Templates/Missing.json: no such template; the template is refused"});
}

TEST_F(TemplateLibraryTest, TwoInstancesAreIndependentAndReferToTheirOwnParts)
{
    WritePanel();
    SceneObject& parent = runtime.CreateObject("Parent");
    SceneObject* first = library.Instantiate("Panel", &parent);
    SceneObject* second = library.Instantiate("Panel", &parent);
    // The loop below dereferences both, so a failed load has to stop the test here.
    ASSERT_TRUE(first && second);
    ASSERT_NE(first, second);

    for (SceneObject* panel : {first, second}) {
        // The two panels have the same names and paths inside, so only comparing addresses with
        // what Find returns in this very panel shows a reference that leads into the other one.
        const Linker& linker = *panel->GetComponent<Linker>();
        EXPECT_EQ(linker.image, panel->GetComponent<Image>());
        EXPECT_EQ(linker.object, panel->Find("Body/Badge"));
        EXPECT_EQ(linker.transform, &panel->Find("Body")->rectTransform());
        ASSERT_EQ(linker.labels.size(), 2u);
        EXPECT_EQ(linker.labels[0], panel->Find("Title")->GetComponent<Label>());
        EXPECT_EQ(linker.labels[1], panel->Find("Body/Badge/Count")->GetComponent<Label>());
        EXPECT_EQ(linker.parts.badge, panel->Find("Body/Badge"));
        EXPECT_EQ(linker.corners[0], panel->Find("Body/Badge")->GetComponent<Image>());
        EXPECT_EQ(linker.corners[1], nullptr) << "a shorter list leaves the rest empty";
        EXPECT_EQ(linker.count, 3);
        EXPECT_FLOAT_EQ(linker.width, 12.0f);
        EXPECT_EQ(linker.spawn.name(), "Badge");
        EXPECT_EQ(panel->GetComponent<Image>()->color(), Color::FromBytes(0x2B, 0x2A, 0x33));
        // The instance inside: its own overrides on top of its description.
        const SceneObject& badge = *panel->Find("Body/Badge");
        EXPECT_FALSE(badge.activeSelf());
        EXPECT_EQ(badge.rectTransform().anchoredPosition(), (Vector2{5, -5}));
        // The size comes from the Badge file: the panel's own "rect" for this instance gives just
        // a position, and what it leaves out is kept.
        EXPECT_EQ(badge.rectTransform().sizeDelta(), (Vector2{40, 40}));
        EXPECT_EQ(badge.Find("Count")->GetComponent<Label>()->text(), "7");
        EXPECT_EQ(panel->rectTransform().offsetMin(), (Vector2{10, 0}));
        EXPECT_EQ(panel->rectTransform().offsetMax(), (Vector2{-10, -20}));
        EXPECT_FLOAT_EQ(panel->Find("Body")->rectTransform().sizeDelta().y, 6.0f);
    }
    // Changing one leaves the other as it was made.
    first->GetComponent<Linker>()->labels[0]->SetText("Changed");
    EXPECT_EQ(second->Find("Title")->GetComponent<Label>()->text(), "Hello");

    // A template named by a property makes fresh copies too.
    SceneObject* spawned = first->GetComponent<Linker>()->spawn.Instantiate(first);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->parent(), first);
    EXPECT_EQ(spawned->Find("Count")->GetComponent<Label>()->text(), "0") << "the override was the panel's, not the badge's";
    // The "active": false in Panel belongs to the instance inside it. A badge made through spawn
    // starts from the Badge file, which does not switch it off.
    EXPECT_TRUE(spawned->activeInHierarchy());
}

TEST_F(TemplateLibraryTest, ATemplateIsReadOnceAndItsComponentsWakeWhenInTheScene)
{
    Write("Plain", R"({"name": "Plain", "components": [{"type": "Label", "text": "x"}]})");
    const auto loaded = library.Load("Plain");
    ASSERT_NE(loaded, nullptr);
    // The file now differs from what was loaded, so getting the same pointer back shows that it
    // was not read again.
    Write("Plain", R"({"name": "Changed"})");
    EXPECT_EQ(library.Load("Plain"), loaded) << "kept for the run";

    // Built directly and not through runtime, so it is in no scene. The copy placed under it has a
    // label that nothing in the template disables, yet it must not count as active.
    SceneObject detached("Holder");
    SceneObject* made = library.Instantiate("Plain", &detached);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Plain");
    EXPECT_FALSE(made->GetComponent<Label>()->isActiveAndEnabled()) << "a template's copy off the scene sleeps";

    Runtime next; // a new run reads the files again
    Resources::SetRoot(next, folder.path());
    // Loaded templates are kept per Runtime: this library has not seen Plain before and reads the
    // second text.
    EXPECT_EQ(TemplateLibrary::Of(next).Instantiate("Plain", nullptr)->name(), "Changed");
}

// A copy of a live object points every reference its components registered,
// whatever the form, at the same part of the copy; one that points outside
// the original stays. A class nobody registered is copied by the class it is built on.
TEST_F(TemplateLibraryTest, ALiveCopyPointsItsRegisteredReferencesIntoItself)
{
    WritePanel();
    SceneObject& parent = runtime.CreateObject("Parent");
    SceneObject& panel = *library.Instantiate("Panel", &parent);
    Linker& original = *panel.GetComponent<Linker>();
    // No description can set made, so it is set by hand. Left null, it would be dereferenced in
    // the loop below, which takes each entry of before to be a real object.
    original.made = panel.Find("Title");
    SceneObject outside("Outside");
    // Fills the second corner, which the panel's description leaves empty, with an Image that is
    // not part of the panel.
    original.corners[1] = &outside.AddComponent<Image>();

    // Given an object instead of a name, Instantiate copies it as it is now, including the two
    // references set above, which the Panel file does not contain.
    SceneObject& copy = library.Instantiate(panel, &parent);
    // Nine entries: five single references, two labels and two corners. The last one is outside.
    const std::vector<const SceneObject*> before = original.Targets();
    const std::vector<const SceneObject*> after = copy.GetComponent<Linker>()->Targets();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t t = 0; t < before.size(); ++t) {
        SCOPED_TRACE(t);
        // Has to come before the asserts below, since outside is not under panel and its reference
        // is meant to stay unchanged.
        if (before[t] == &outside) {
            EXPECT_EQ(after[t], &outside);
            continue;
        }
        ASSERT_TRUE(before[t] == &panel || before[t]->IsChildOf(panel));
        ASSERT_TRUE(after[t] == &copy || after[t]->IsChildOf(copy));
        // Cuts the path of each root off the front and compares the rest, such as /Body/Badge, so
        // the paths of the two roots do not matter. For a reference to the root itself the rest is
        // empty on both sides.
        EXPECT_EQ(after[t]->Path().substr(copy.Path().size()), before[t]->Path().substr(panel.Path().size()));
    }

    SceneObject& holder = runtime.CreateObject("Holder");
    PlainLinker& plain = holder.AddComponent<PlainLinker>();
    // Only object is set. image and the other pointers stay null, so the copy also has to cope
    // with references that lead nowhere.
    plain.object = &holder.CreateChild("Part");
    // Given a component, Instantiate copies the object that holds it and returns the matching
    // component of the copy. plainCopy.gameObject() is therefore the copied holder, and Part must
    // be found under it, not under the original.
    PlainLinker& plainCopy = library.Instantiate(plain, &parent);
    EXPECT_EQ(plainCopy.object, plainCopy.gameObject().Find("Part"));
}

} // namespace
