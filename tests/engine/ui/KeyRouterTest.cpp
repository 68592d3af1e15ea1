/*
 * Sends key presses through a runtime tick and checks which listeners hear them. A test builds
 * canvases with Layer, hangs listeners under them with Taker, then calls Press; each key taken
 * lands in the fixture's shared `heard` list as tag:key. The expected lists show the routing rule:
 * one canvas is chosen by sorting order, place in the hierarchy and whether it takes keys, and
 * within it the latest listener that returns true ends the search.
 */
#include "engine/ComponentOf.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeyRouter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Notes the keys it is offered; takes the ones in `takes` (all when empty).
class KeyTaker final : public ComponentOf<KeyTaker> {
public:
    void OnEnable() override
    {
        // Returning false hands the key to an earlier listener of the same layer, and a refused
        // key is not noted. The fields are read when a key arrives, not when the handler is
        // registered.
        KeyRouter::Of(Runtime::Current()).Listen(*this, [this](KeyCode key) {
            if (!takes.empty() && std::find(takes.begin(), takes.end(), key) == takes.end())
                return false;
            heard->push_back(tag + ":" + (key == KeyCode::Back ? std::string("back") : std::string(1, LetterOfKey(key))));
            return true;
        });
    }
    // Points at the fixture's list and must be set before a key arrives, since the handler writes
    // through it.
    std::vector<std::string>* heard = nullptr;
    std::string tag;
    std::vector<KeyCode> takes;
};

struct KeyRouting : ::testing::Test {
    Runtime runtime;
    // Bound to `runtime`, so it has to stay declared after it: members are initialised in
    // declaration order.
    KeyRouter& router = KeyRouter::Of(runtime);
    std::vector<std::string> heard;

    // A layer: a root canvas, or a popup's canvas sorting on its own under `parent`.
    SceneObject& Layer(const std::string& name, SceneObject* parent = nullptr, int order = 0, bool takesKeys = true)
    {
        SceneObject& object = runtime.CreateObject(name, parent);
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.SetOverrideSorting(parent != nullptr);
        canvas.SetSortingOrder(order);
        canvas.SetTakesKeys(takesKeys);
        return object;
    }
    KeyTaker& Taker(SceneObject& parent, const std::string& tag, std::vector<KeyCode> takes = {})
    {
        SceneObject& object = parent.CreateChild(tag);
        object.SetActive(false); // so it listens with its settings in place
        KeyTaker& taker = object.AddComponent<KeyTaker>();
        taker.heard = &heard;
        taker.tag = tag;
        taker.takes = std::move(takes);
        object.SetActive(true);
        return taker;
    }
    void Press(std::initializer_list<KeyCode> keys)
    {
        // All keys go down before the one tick, so that tick has to deliver them all, in order.
        // They are released afterwards so that the next Press finds them up.
        for (KeyCode key : keys)
            runtime.input().PressKey(key);
        runtime.Tick();
        for (KeyCode key : keys)
            runtime.input().ReleaseKey(key);
    }
};

TEST_F(KeyRouting, KeysGoToTheTopLayerOnlyAndThereToTheLatestListenerThatTakesThem)
{
    SceneObject& screen = Layer("Screen");
    Taker(screen, "keyboard", {KeyCode::A});
    Taker(screen, "screen", {KeyCode::Back});
    Press({KeyCode::A, KeyCode::Back, KeyCode::B});
    EXPECT_EQ(heard, (std::vector<std::string>{"keyboard:A", "screen:back"})) << "in the order pressed; B taken by none";

    heard.clear();
    SceneObject& popup = Layer("Popup", &screen, 11);
    Taker(popup, "popup", {KeyCode::Back});
    Layer("Banner", nullptr, 20, false); // above, but takes no keys
    Press({KeyCode::A, KeyCode::Back});
    EXPECT_EQ(router.topLayer(), popup.GetComponent<Canvas>());
    EXPECT_EQ(heard, (std::vector<std::string>{"popup:back"})) << "what lies under the popup hears nothing";

    heard.clear();
    popup.SetActive(false); // closed: the screen is on top again
    Press({KeyCode::Back});
    EXPECT_EQ(heard, (std::vector<std::string>{"screen:back"}));
}

TEST_F(KeyRouting, OfEqualOrdersTheLaterInTheHierarchyIsOnTop)
{
    // Both layers have order 0, so only their place among the roots separates them.
    SceneObject& first = Layer("First");
    SceneObject& second = Layer("Second");
    Taker(first, "first");
    Taker(second, "second");
    Press({KeyCode::Q});
    EXPECT_EQ(heard, (std::vector<std::string>{"second:Q"}));

    heard.clear();
    second.GetComponent<Canvas>()->SetTakesKeys(false);
    Press({KeyCode::Q});
    EXPECT_EQ(heard, (std::vector<std::string>{"first:Q"}));
}

TEST_F(KeyRouting, AListenerHearsNothingOnceDisabledOrDestroyed)
{
    SceneObject& screen = Layer("Screen");
    KeyTaker& back = Taker(screen, "back");
    KeyTaker& front = Taker(screen, "front");
    // With `front` disabled the first Z falls to `back`. Once that object is destroyed too, the
    // second Z adds nothing, which leaves one entry.
    front.SetEnabled(false);
    Press({KeyCode::Z});
    runtime.Destroy(back.gameObject());
    Press({KeyCode::Z});
    EXPECT_EQ(heard, (std::vector<std::string>{"back:Z"}));
}

} // namespace
