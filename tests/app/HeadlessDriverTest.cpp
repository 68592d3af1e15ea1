#include "app/HeadlessDriver.h"

#include "engine/ComponentOf.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace Engine;

namespace {

// Keeps the pointer samples the driver sends, as the event system would take them.
class PointerTap : public RuntimeSystem {
public:
    explicit PointerTap(Input& input) : _input(input) {}
    void EarlyUpdate() override
    {
        for (const PointerEvent& event : _input.TakePointerEvents())
            events.push_back(event);
    }
    std::vector<PointerEvent> events;

private:
    Input& _input;
};

// Remembers the keys and application events it saw.
class Listener : public ComponentOf<Listener> {
public:
    void Update() override
    {
        static const std::map<KeyCode, std::string> names = {
            {KeyCode::Back, "<back>"}, {KeyCode::LeftArrow, "<left>"}, {KeyCode::RightArrow, "<right>"}, {KeyCode::UpArrow, "<up>"},
            {KeyCode::DownArrow, "<down>"}, {KeyCode::Tab, "<tab>"}, {KeyCode::BackTab, "<backtab>"}, {KeyCode::Enter, "<enter>"},
            {KeyCode::Space, "<space>"}};
        for (KeyCode key : Runtime::Current().input().keysPressedThisFrame())
            seen += LetterOfKey(key) ? std::string(1, LetterOfKey(key)) : names.at(key);
    }
    void OnApplicationFocus(bool focus) override { seen += focus ? "<focus>" : "<blur>"; }
    void OnApplicationPause(bool paused) override { seen += paused ? "<pause>" : "<resume>"; }
    void OnApplicationQuit() override { seen += "<quit>"; }
    std::string seen;
};

class HeadlessDriverTest : public ::testing::Test {
protected:
    HeadlessDriverTest()
    {
        runtime.screen().SetSize(540, 1170);
        pointer = &runtime.AddSystem(std::make_unique<PointerTap>(runtime.input()));
    }
    int Run(const std::string& script)
    {
        std::istringstream in(script);
        return driver.Run(in);
    }

    Runtime runtime;
    std::ostringstream out;
    HeadlessDriver driver{runtime, out};
    PointerTap* pointer = nullptr;
};

TEST_F(HeadlessDriverTest, WaitAdvancesSimulatedTimeInFrames)
{
    EXPECT_EQ(Run("wait 0.5\n# a comment\n\nwait 0.25\ndump\n"), 0);
    const auto dump = nlohmann::json::parse(out.str());
    EXPECT_EQ(dump["frame"], 45);
    EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 0.75);
}

TEST_F(HeadlessDriverTest, TapsFindElementsByNameOrPathAndHitTheirCentre)
{
    SceneObject& root = runtime.CreateObject("Root");
    root.rectTransform().Place({0, 0}, {540, 1170});
    SceneObject& button = root.CreateChild("Play");
    button.rectTransform().Place({0, 0}, {100, 50}, {20, 30}); // x 20..120, y 30..80 from the bottom

    EXPECT_EQ(Run("tap Play\ntap Root/Play\ntapxy 5 7\n"), 0);
    ASSERT_EQ(pointer->events.size(), 6u);
    EXPECT_EQ(pointer->events[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(pointer->events[1].type, PointerEvent::Type::Up);
    EXPECT_EQ(pointer->events[0].position, Vector2(70, 55));
    EXPECT_EQ(pointer->events[3].position, Vector2(70, 55));
    EXPECT_EQ(pointer->events[4].position, Vector2(5, 1163)); // screen y is measured from the top

    // Inactive or missing elements fail the line, and the rest still runs.
    button.SetActive(false);
    EXPECT_EQ(Run("tap Play\ntap Nowhere\nwait 0.1\n"), 2);
}

TEST_F(HeadlessDriverTest, KeysAndApplicationEventsReachComponents)
{
    Listener& listener = runtime.CreateObject("Listener").AddComponent<Listener>();
    EXPECT_EQ(Run("type hello\nkey back\nkey left\nkey right\nkey up\nkey down\nkey tab\nkey shift+tab\nkey enter\nkey space\n"
                  "focus lost\nfocus gained\npause\nresume\nquit\nwait 1\n"),
              0);
    // Quitting loses focus and pauses first, as a phone does before it ends an application.
    EXPECT_EQ(listener.seen,
              "HELLO<back><left><right><up><down><tab><backtab><enter><space><blur><focus><pause><resume><blur><pause><quit>");
    EXPECT_TRUE(driver.quit());
}

TEST_F(HeadlessDriverTest, TheEndOfTheScriptEndsTheRunLikeQuit)
{
    Listener& listener = runtime.CreateObject("Listener").AddComponent<Listener>();
    EXPECT_EQ(Run("pause\nwait 0.1\n"), 0);
    EXPECT_EQ(listener.seen, "<pause><blur><quit>");
    EXPECT_TRUE(runtime.application().quitRequested());
}

TEST_F(HeadlessDriverTest, BadLinesAreReportedNotFatal)
{
    // Waits past a day of simulated time would run for hours, or overflow into no frames at all.
    const char* bad[] = {"bogus",    "wait",        "wait -1",   "wait nan",    "wait inf",   "wait 86400.1",
                         "wait 1e300", "wait 1.5e17", "wait 1.6e17", "tapxy 1",  "type 12",    "key home",
                         "focus maybe", "down x y"};
    for (const char* line : bad)
        EXPECT_FALSE(driver.Execute(line)) << line;
    EXPECT_EQ(runtime.time().frameCount, 0);

    // A lowered limit (the fuzzer's) refuses longer waits; it never rises past a day.
    driver.LimitWaits(0.5);
    EXPECT_FALSE(driver.Execute("wait 0.6"));
    EXPECT_TRUE(driver.Execute("wait 0.5"));
    EXPECT_EQ(runtime.time().frameCount, 30);
    driver.LimitWaits(1e9);
    EXPECT_FALSE(driver.Execute("wait 86400.1"));
}

TEST_F(HeadlessDriverTest, DumpReplacesBytesThatAreNotUtf8)
{
    // A name cut in the middle of a character, a stray continuation byte, an overlong form.
    for (const std::string name : {"Caf\xC3", "a\x80" "b", "\xC0\xAF"}) {
        out.str("");
        runtime.CreateObject(name);
        driver.RecordEvent({{"click", name}});
        ASSERT_TRUE(driver.Execute("dump")) << name;
        const auto dump = nlohmann::json::parse(out.str());
        EXPECT_NE(dump["tree"].back()["name"].get<std::string>().find("\xEF\xBF\xBD"), std::string::npos);
        EXPECT_NE(dump["events"].back()["click"].get<std::string>().find("\xEF\xBF\xBD"), std::string::npos);
    }
}

TEST_F(HeadlessDriverTest, DumpShowsTheTreeInScreenPixelsAndAddedMembers)
{
    SceneObject& root = runtime.CreateObject("Root");
    root.rectTransform().Place({0, 0}, {200, 100}, {10, 1000}); // top at 1100 in y-up pixels
    root.CreateChild("Hidden").SetActive(false);
    driver.AddDumpMember("board", [] { return nlohmann::json{{"cells", 3}}; });
    ASSERT_TRUE(driver.Execute("dump"));
    const auto dump = nlohmann::json::parse(out.str());
    const auto& node = dump["tree"][0];
    EXPECT_EQ(node["name"], "Root");
    EXPECT_EQ(node["rect"], nlohmann::json({10, 70, 200, 100}));
    EXPECT_EQ(node["children"][0]["active"], false);
    EXPECT_EQ(dump["board"]["cells"], 3);
}

} // namespace
