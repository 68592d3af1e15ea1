/*
 * Checks that the event system's cached hit list is rebuilt when something that decides hits
 * changes and kept when nothing does. A table of changes is run, each on a fresh scene whose list
 * has already been built, and the same point is then tested again with no frame in between. The
 * last test counts builds to show that pointer movement and purely visual changes cost none.
 */
#include "UiScene.h"

#include "engine/ui/FadeGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace Engine;

namespace {

// Front lies over Back; the pointer is where both are.
struct HitScene {
    // Comes first because the references below are made from it. The group has no graphic of its
    // own, so a hit inside it comes from Front or from something a case adds.
    UiScene scene;
    SceneObject& back = scene.Box("Back", 0, 0, 400, 400);
    SceneObject& group = scene.Box("Group", 0, 0, 400, 400, false);
    SceneObject& front = scene.Box(group, "Front", 100, 100, 200, 200);
    // Holds Front once it has been taken out of the scene. Being the last member, it is destroyed
    // before the scene.
    std::unique_ptr<SceneObject> detached;
    static constexpr Vector2 kPoint{150, 150};

    // Goes straight to the event system without running a frame, so a change has to be noticed by
    // the query itself.
    std::string Hit()
    {
        SceneObject* hit = scene.events.Raycast(kPoint);
        return hit ? hit->name() : "nothing";
    }
};

struct Change {
    const char* what;
    // Done once the hit list has been built; the hit test must see it at once.
    std::function<void(HitScene&)> change;
    // The object expected at the point after the change; the cases that add something on top
    // expect the new object.
    const char* hitAfter;
    // Set up before the list is built.
    std::function<void(HitScene&)> before = [](HitScene&) {};
};

} // namespace

TEST(HitList, EveryChangeThatDecidesHitsIsSeenByTheNextSample)
{
    // The numbers matter in a few cases. A 488 x 867 screen gives a scale of about 0.4, so Front
    // shrinks to 40 to 120 pixels and misses the point at 150, while Back still reaches 160. Cover
    // and Badge both span 140 to 160, right under the point. A mask padding of 300 leaves 100 of
    // the group's 400 units, short of the point.
    const Change changes[] = {
        {"front switched off", [](HitScene& s) { s.front.SetActive(false); }, "Back"},
        {"its parent switched off", [](HitScene& s) { s.group.SetActive(false); }, "Back"},
        {"front no raycast target", [](HitScene& s) { s.front.GetComponent<Image>()->SetRaycastTarget(false); }, "Back"},
        {"front's image disabled", [](HitScene& s) { s.front.GetComponent<Image>()->SetEnabled(false); }, "Back"},
        {"back's image enabled again", [](HitScene& s) { s.back.GetComponent<Image>()->SetEnabled(true); }, "Back",
         [](HitScene& s) {
             // With both images out of play the first query finds nothing, so Back can be found
             // only if the list is built anew.
             s.front.SetActive(false);
             s.back.GetComponent<Image>()->SetEnabled(false);
         }},
        {"a fade group lets the pointer through",
         [](HitScene& s) { s.group.GetComponent<FadeGroup>()->SetBlocksRaycasts(false); }, "Back",
         [](HitScene& s) { s.group.AddComponent<FadeGroup>(); }},
        {"a pass-through fade group disabled", [](HitScene& s) { s.group.GetComponent<FadeGroup>()->SetEnabled(false); },
         "Front", [](HitScene& s) { s.group.AddComponent<FadeGroup>().SetBlocksRaycasts(false); }},
        {"a mask's padding leaves the point out",
         [](HitScene& s) { s.group.GetComponent<RectMask>()->SetPadding({0, 0, 0, 300}); }, "Back",
         [](HitScene& s) { s.group.AddComponent<RectMask>(); }},
        {"the mask's rectangle shrinks", [](HitScene& s) { s.group.rectTransform().SetSizeDelta({120, 120}); }, "Back",
         [](HitScene& s) { s.group.AddComponent<RectMask>(); }},
        {"front moved away", [](HitScene& s) { s.front.rectTransform().SetAnchoredPosition({200, 200}); }, "Back"},
        {"its parent moved away", [](HitScene& s) { s.group.rectTransform().SetAnchoredPosition({100, 100}); }, "Back"},
        {"front scaled down", [](HitScene& s) { s.front.rectTransform().SetLocalScale({0.1f, 0.1f, 1}); }, "Back"},
        {"front turned away", [](HitScene& s) { s.front.rectTransform().SetLocalRotation(180); }, "Back"},
        {"the screen's scale changes", [](HitScene& s) { s.scene.runtime.screen().SetSize(488, 867); }, "Back"},
        {"back drawn last", [](HitScene& s) { s.back.SetAsLastSibling(); }, "Back"},
        {"back's canvas sorts above",
         [](HitScene& s) { s.back.GetComponent<Canvas>()->SetSortingOrder(1); }, "Back",
         [](HitScene& s) {
             // Starts Back below the scene's canvas at -1, so that raising it to 1 is what carries
             // it over Front.
             auto& canvas = s.back.AddComponent<Canvas>();
             canvas.SetOverrideSorting(true);
             canvas.SetSortingOrder(-1);
         }},
        {"back's canvas starts sorting on its own",
         [](HitScene& s) { s.back.GetComponent<Canvas>()->SetOverrideSorting(true); }, "Back",
         [](HitScene& s) {
             // The order of 1 is already set but has no effect without the override, so Front is
             // hit first and the switch alone has to change that.
             auto& canvas = s.back.AddComponent<Canvas>();
             canvas.SetSortingOrder(1);
             canvas.SetOverrideSorting(false);
         }},
        {"an element created on top", [](HitScene& s) { s.scene.Box("Cover", 140, 140, 20, 20); }, "Cover"},
        {"a graphic added on top", [](HitScene& s) { s.scene.Box(s.front, "Badge", 40, 40, 20, 20, false).AddComponent<Label>(); },
         "Badge"},
        {"front destroyed", [](HitScene& s) { s.scene.runtime.DestroyImmediate(s.front); }, "Back"},
        {"front's image destroyed", [](HitScene& s) { s.scene.runtime.Destroy(*s.front.GetComponent<Image>()); }, "Back"},
        {"back moved over front", [](HitScene& s) { s.back.SetParent(&s.group); }, "Back"},
        {"front detached", [](HitScene& s) { s.detached = s.front.Detach(); }, "Back"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // A new scene for each case keeps the changes from adding up.
        HitScene s;
        change.before(s);
        // Without this query the list would first be built after the change, and a missed rebuild
        // would go unnoticed.
        s.Hit(); // builds the list
        change.change(s);
        EXPECT_EQ(s.Hit(), change.hitAfter);
    }
}

TEST(HitList, KeptBetweenSamplesWhileNothingThatDecidesHitsChanges)
{
    HitScene s;
    // These frames and the first move let the scene settle and the list be built, so that the
    // count taken next is a steady starting point.
    s.scene.Frame();
    s.scene.Pointer(PointerEvent::Type::Move, {150, 150});
    s.scene.Frame();
    const long builds = s.scene.events.hitListBuilds();
    for (int i = 0; i < 5; ++i) {
        // The x positions run from 120 to 160, all on Front, which spans 100 to 300.
        s.scene.Pointer(PointerEvent::Type::Move, {120.0f + 10.0f * static_cast<float>(i), 150});
        s.scene.Frame();
    }
    // What only changes the picture does not decide hits either.
    s.front.GetComponent<Image>()->SetColor(Color{1, 0, 0, 1});
    s.front.GetComponent<Image>()->SetFillAmount(0.5f);
    // Adding the group could change what blocks the pointer, so it costs one build; its alpha, the
    // colour and the fill amount cost none.
    s.group.AddComponent<FadeGroup>().SetAlpha(0.5f);
    EXPECT_EQ(s.Hit(), "Front");
    EXPECT_EQ(s.scene.events.hitListBuilds(), builds + 1); // the fade group's arrival, not its alpha
    s.group.GetComponent<FadeGroup>()->SetAlpha(0.2f);
    EXPECT_EQ(s.Hit(), "Front");
    EXPECT_EQ(s.scene.events.hitListBuilds(), builds + 1);
    EXPECT_EQ(s.scene.events.hovered(), &s.front);
}
