// Named triggers play authored clips of a view's parts from the rest pose and
// hand the parts back at rest; a trigger cuts short the clip that plays.
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/animation/Animator.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;

namespace {

// A face 200 units tall: eyes and a mouth swapped by sprite, brows that move,
// a blush that shows and fades in, a hop of the whole face.
constexpr const char* kFace = R"({
  "name": "Face", "rect": {"size": [200, 200]},
  "components": [{"type": "Animator", "clips": ["Clips/Glee", "Clips/Sad"]}],
  "children": [
    {"name": "Eyes", "rect": {"stretch": true}, "components": [{"type": "Image", "sprite": "eyes_open.svg"}]},
    {"name": "Brows", "rect": {"stretch": true}, "components": [{"type": "Image"}]},
    {"name": "Blush", "active": false, "rect": {"stretch": true}, "components": [{"type": "Image"}]},
    {"name": "Clips", "children": [
      {"name": "Glee", "components": [
        {"type": "AnimationClip", "trigger": "glee", "tracks": ["Clips/Glee", "Clips/Glee/Brows", "Clips/Glee/Blush", "Clips/Glee/Blush alpha", "Clips/Glee/Hop"]},
        {"type": "AnimationTrack", "target": "Eyes", "property": "Sprite", "times": [0, 0.8], "sprites": ["eyes_happy.svg", "eyes_wink.svg"]}],
       "children": [
        {"name": "Brows", "components": [{"type": "AnimationTrack", "target": "Brows", "property": "OffsetY", "ease": "Linear",
                                          "times": [0, 0.2, 0.8, 1.0], "values": [0, 0.1, 0.1, 0]}]},
        {"name": "Blush", "components": [{"type": "AnimationTrack", "target": "Blush", "property": "Active", "times": [0, 1.0], "values": [1, 0]}]},
        {"name": "Blush alpha", "components": [{"type": "AnimationTrack", "target": "Blush", "property": "Alpha", "ease": "Linear",
                                                "times": [0, 0.2], "values": [0, 1]}]},
        {"name": "Hop", "components": [{"type": "AnimationTrack", "target": "", "property": "Scale", "ease": "Linear",
                                        "times": [0, 0.15, 0.3], "values": [1, 1.1, 1]}]}]},
      {"name": "Sad", "components": [
        {"type": "AnimationClip", "trigger": "sad", "tracks": ["Clips/Sad", "Clips/Sad/Brows"]},
        {"type": "AnimationTrack", "target": "Eyes", "property": "Sprite", "times": [0], "sprites": ["eyes_sad.svg"]}],
       "children": [
        {"name": "Brows", "components": [{"type": "AnimationTrack", "target": "Brows", "property": "OffsetY", "ease": "Linear",
                                          "times": [0, 0.5], "values": [-0.05, -0.05]}]}]}
    ]}
  ]
})";

// Holds the temp folder and runtime the tests share. The order of use is fixed: the constructor
// prepares the folder, Make turns template text into a live face, and Run then moves simulated
// time on. Nothing plays by wall-clock time, so the checked instants are repeatable.
class AnimatorTest : public ::testing::Test {
protected:
    // Creates the Templates folder first, because an output file stream does not create missing
    // directories and Make writes straight into it.
    AnimatorTest()
    {
        std::filesystem::create_directories(folder / "Templates");
        Resources::SetRoot(runtime, folder.path());
    }

    // Goes through a real JSON file and the template library, so a test can pass altered text. The
    // one tick comes before the test gets the face; it does not advance the clock.
    Animator& Make(const std::string& text)
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the library reads the file.
        std::ofstream(folder / "Templates" / "Face.json") << text;
        auto* animator = TemplateLibrary::Of(runtime).Instantiate<Animator>("Face", nullptr);
        // Throws because a fatal gtest assertion needs a function returning void, and this one
        // returns a reference.
        if (!animator)
            throw std::runtime_error("the face template is refused");
        runtime.Tick();
        return *animator;
    }
    // Steps the clock in frames of 0.01 s, ticking after each advance. Adding 0.5 rounds the frame
    // count: 0.29 * 100 is slightly below 29 in floating point and would otherwise be cut to 28.
    void Run(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 100.0 + 0.5); ++i) {
            runtime.simulatedClock()->Advance(0.01);
            runtime.Tick();
        }
    }
    // Dereferences the result of Find directly, so the name must be one the face contains.
    SceneObject& Part(Animator& animator, const char* name) { return *animator.gameObject().Find(name); }
    std::string Eyes(Animator& animator) { return Part(animator, "Eyes").GetComponent<Image>()->sprite(); }
    // Read in rect units, whereas the OffsetY keys are shares of the height: a key of 0.1 on the
    // 200-unit face reads as 20.
    float Brows(Animator& animator) { return Part(animator, "Brows").rectTransform().anchoredPosition().y; }
    float Scale(Animator& animator) { return animator.rectTransform().localScale().x; }

    // Declared before the runtime, so it is destroyed after it and the files outlive everything
    // that was loaded from them.
    TempFolder folder;
    Runtime runtime;
};

// Follows glee at 0, 0.15, 0.5, 0.9 and 1.2 s. Its last key lies at 1.0 s, so the first four
// instants fall inside the clip and the last one after it.
TEST_F(AnimatorTest, ATriggerPlaysItsClipAndTheFaceReturnsToRest)
{
    Animator& face = Make(kFace);
    SceneObject& blush = Part(face, "Blush");
    ASSERT_TRUE(face.SetTrigger("glee"));
    EXPECT_EQ(face.state(), "glee");
    // The first keys show with the trigger.
    EXPECT_EQ(Eyes(face), "eyes_happy.svg");
    // The blush is inactive in the template and its Active track switches it on at time 0, while
    // its Alpha track starts at 0: it is active but not yet visible.
    EXPECT_TRUE(blush.activeSelf());
    EXPECT_FLOAT_EQ(blush.GetComponent<Image>()->alpha(), 0.0f);

    // The hop peaks at 0.15 s. The brows are 0.15 / 0.2 of the way to 0.1, which is 0.075 of 200,
    // or 15 units.
    Run(0.15);
    EXPECT_NEAR(Scale(face), 1.1f, 0.01f);
    EXPECT_NEAR(Brows(face), 0.075f * 200.0f, 0.5f) << "three quarters of the way up, a share of its height";
    // At 0.5 s the brows sit between two equal keys, 0.1 * 200 = 20. Alpha and scale are past
    // their last keys and hold those values, and the sprite key at 0.8 is still ahead.
    Run(0.35);
    EXPECT_NEAR(Brows(face), 20.0f, 0.01f);
    EXPECT_NEAR(blush.GetComponent<Image>()->alpha(), 1.0f, 0.001f);
    EXPECT_NEAR(Scale(face), 1.0f, 0.001f);
    EXPECT_EQ(Eyes(face), "eyes_happy.svg");
    // At 0.9 s the second sprite key has passed, but the keys at 1.0 keep the clip running.
    Run(0.4);
    EXPECT_EQ(Eyes(face), "eyes_wink.svg");
    EXPECT_EQ(face.state(), "glee");

    // At 1.2 s the clip is over. The last sprite key was the wink and the last alpha key was 1, so
    // the open eyes can only come from restoring the rest pose.
    Run(0.3);
    EXPECT_EQ(face.state(), "");
    EXPECT_EQ(Eyes(face), "eyes_open.svg");
    EXPECT_FALSE(blush.activeSelf());
    EXPECT_FLOAT_EQ(blush.GetComponent<Image>()->alpha(), 1.0f) << "the authored alpha is the rest alpha";
    EXPECT_FLOAT_EQ(Brows(face), 0.0f);
}

TEST_F(AnimatorTest, ASecondTriggerCutsTheFirstShortFromTheRestPose)
{
    Animator& face = Make(kFace);
    face.SetTrigger("glee");
    // Stops glee with its brows at 20 units and its blush active, so leftovers of the first clip
    // would show in the checks below.
    Run(0.3);
    ASSERT_TRUE(face.SetTrigger("sad"));
    EXPECT_EQ(face.state(), "sad");
    EXPECT_EQ(Eyes(face), "eyes_sad.svg");
    EXPECT_FALSE(Part(face, "Blush").activeSelf()) << "glee's blush is gone with glee";
    EXPECT_FLOAT_EQ(Scale(face), 1.0f);
    // Checked with no tick in between: the trigger itself restores the rest pose and applies the
    // first keys. The offset counts from rest, -0.05 * 200 = -10, not from the 20 units glee had
    // reached.
    EXPECT_FLOAT_EQ(Brows(face), -10.0f);

    Run(0.45);
    EXPECT_EQ(Eyes(face), "eyes_sad.svg") << "glee's later wink never comes";
    EXPECT_FLOAT_EQ(Brows(face), -10.0f);
    // Brings sad to 0.55 s, past its last key at 0.5, so it ends and the parts return to rest.
    Run(0.1);
    EXPECT_EQ(face.state(), "");
    EXPECT_EQ(Eyes(face), "eyes_open.svg");
    EXPECT_FLOAT_EQ(Brows(face), 0.0f);
}

TEST_F(AnimatorTest, UnknownTriggersAndHiddenFacesPlayNothing)
{
    Animator& face = Make(kFace);
    {
        // Scoped to this block, so the count of one warning covers the unknown trigger alone.
        LogCapture log;
        EXPECT_FALSE(face.SetTrigger("happy"));
        ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
        EXPECT_NE(log.Texts(LogLevel::Warning)[0].find("'happy'"), std::string::npos);
    }
    EXPECT_EQ(Eyes(face), "eyes_open.svg");

    face.SetTrigger("glee");
    Run(0.2);
    // Deactivating the face ends the clip at once: the state and parts are checked before another
    // tick, and a trigger is refused while the face is hidden.
    face.gameObject().SetActive(false);
    EXPECT_EQ(face.state(), "") << "hidden, the face rests";
    EXPECT_EQ(Eyes(face), "eyes_open.svg");
    EXPECT_FLOAT_EQ(Brows(face), 0.0f);
    EXPECT_FALSE(face.SetTrigger("glee"));
    face.gameObject().SetActive(true);
    Run(1.2);
    EXPECT_EQ(Eyes(face), "eyes_open.svg");
}

TEST_F(AnimatorTest, ATrackThatCannotPlayIsReportedAndTheOthersPlay)
{
    std::string text = kFace;
    const std::string sad = R"("times": [0], "sprites": ["eyes_sad.svg"])";
    // Gives the sad sprite track two key times for its one sprite. The searched text must match
    // the template exactly, because replace throws when find returns npos.
    text.replace(text.find(sad), sad.size(), R"("times": [0, 0.2], "sprites": ["eyes_sad.svg"])");
    // Must exist before Make, since the bad track is reported while the face is being made, not
    // when it is triggered.
    LogCapture log;
    Animator& face = Make(text);
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'sad'"), std::string::npos);
    EXPECT_NE(warnings[0].find("2 key times but 1 sprites"), std::string::npos);

    // The refused track leaves the eyes at their rest sprite, while the brows track of the same
    // clip still applies -0.05 * 200 = -10. That track also gives the clip its length of 0.5 s,
    // which the 0.6 s run passes.
    face.SetTrigger("sad");
    EXPECT_EQ(Eyes(face), "eyes_open.svg");
    EXPECT_FLOAT_EQ(Brows(face), -10.0f);
    Run(0.6);
    EXPECT_EQ(face.state(), "");
}

} // namespace
