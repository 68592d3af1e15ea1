/*
 * Feeds script lines to a HeadlessDriver over a real Runtime and checks what comes out: the JSON
 * dump, the pointer samples, the events components receive and the reason a line fails. Whole
 * scripts go through Run, which also ends the application when the script ends; single lines go
 * through Execute, which leaves it running. Simulated time moves 60 frames to the second, so the
 * expected frame counts follow from the waits.
 */
#include "app/HeadlessDriver.h"

#include "engine/ComponentOf.h"
#include "engine/PendingWork.h"
#include "engine/Runtime.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <sstream>
#include <thread>

using namespace Engine;

namespace {

// Keeps the pointer samples the driver sends, as the event system would take them.
class PointerTap : public RuntimeSystem {
public:
    explicit PointerTap(Input& input) : _input(input) {}
    void EarlyUpdate() override
    {
        // Samples are taken each frame and gathered in one list, so a test can look at them after
        // the whole script has run.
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
        // Names for the keys that have no letter. A key missing here makes names.at throw, so a
        // new key in a test script needs an entry.
        static const std::map<KeyCode, std::string> names = {
            {KeyCode::Back, "<back>"}, {KeyCode::LeftArrow, "<left>"}, {KeyCode::RightArrow, "<right>"}, {KeyCode::UpArrow, "<up>"},
            {KeyCode::DownArrow, "<down>"}, {KeyCode::Tab, "<tab>"}, {KeyCode::BackTab, "<backtab>"}, {KeyCode::Enter, "<enter>"},
            {KeyCode::Space, "<space>"}};
        // LetterOfKey gives 0 for a key that is not a letter, which sends it to the table. Letters
        // come back as capitals, so "hello" is seen as HELLO.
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
        // The runtime owns the tap; the raw pointer stays good as long as the fixture's runtime
        // does.
        pointer = &runtime.AddSystem(std::make_unique<PointerTap>(runtime.input()));
    }
    // Returns the driver's result for the script: 0 when each line worked, 2 in the test where two
    // lines fail.
    int Run(const std::string& script)
    {
        std::istringstream in(script);
        return driver.Run(in);
    }

    // The driver is built from references to the runtime and the stream, so both must be declared
    // before it and outlive it.
    Runtime runtime;
    std::ostringstream out;
    HeadlessDriver driver{runtime, out};
    PointerTap* pointer = nullptr;
};

TEST_F(HeadlessDriverTest, WaitAdvancesSimulatedTimeInFrames)
{
    // 0.5 s is 30 frames and 0.25 s is 15, together 45. The comment and the empty line take no
    // time and are no failures.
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

    // Each tap sends a Down and an Up, so the three taps fill indices 0-1, 2-3 and 4-5. The
    // button's centre is x 20 + 100 / 2 = 70 and y 30 + 50 / 2 = 55.
    EXPECT_EQ(Run("tap Play\ntap Root/Play\ntapxy 5 7\n"), 0);
    ASSERT_EQ(pointer->events.size(), 6u);
    EXPECT_EQ(pointer->events[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(pointer->events[1].type, PointerEvent::Type::Up);
    EXPECT_EQ(pointer->events[0].position, Vector2(70, 55));
    EXPECT_EQ(pointer->events[3].position, Vector2(70, 55));
    // 1170 - 7 = 1163: the script counts y downwards, pointer events count it upwards.
    EXPECT_EQ(pointer->events[4].position, Vector2(5, 1163)); // screen y is measured from the top

    // Inactive or missing elements fail the line, and the rest still runs.
    button.SetActive(false);
    EXPECT_EQ(Run("tap Play\ntap Nowhere\nwait 0.1\n"), 2);
}

TEST_F(HeadlessDriverTest, KeysAndApplicationEventsReachComponents)
{
    Listener& listener = runtime.CreateObject("Listener").AddComponent<Listener>();
    // The wait after quit adds nothing to what the listener saw: the end of the script does not
    // quit a second time.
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
    // The application is paused already when the script ends, so ending it adds the blur and the
    // quit but no second pause.
    EXPECT_EQ(listener.seen, "<pause><blur><quit>");
    EXPECT_TRUE(runtime.application().quitRequested());
}

TEST_F(HeadlessDriverTest, BadLinesFailWithTheirReasonAndDoNothing)
{
    // Waits past a day of simulated time would run for hours, or overflow into no frames at all.
    const struct {
        // The reason is compared whole, so a change of wording or of a usage text in the driver
        // must be made here too. The upper bounds for X, Y and W come from the fixture's 540 x
        // 1170 screen.
        const char* line;
        const char* reason;
    } bad[] = {
        {"bogus", "no command \"bogus\""},
        {"wait", "expected SECONDS (usage: wait SECONDS)"},
        {"wait -1", "expected SECONDS from 0 to 86400, not \"-1\" (usage: wait SECONDS)"},
        {"wait 86400.1", "expected SECONDS from 0 to 86400, not \"86400.1\" (usage: wait SECONDS)"},
        {"wait 0x10", "expected SECONDS from 0 to 86400, not \"0x10\" (usage: wait SECONDS)"},
        {"wait 1e3", "expected SECONDS from 0 to 86400, not \"1e3\" (usage: wait SECONDS)"},
        {"wait nan", "expected SECONDS from 0 to 86400, not \"nan\" (usage: wait SECONDS)"},
        {"wait 1 2", "expected nothing more, not \"2\" (usage: wait SECONDS)"},
        {"tapxy 1", "expected Y (usage: tapxy X Y)"},
        {"tapxy 1e308 5", "expected X from 0 to 540, not \"1e308\" (usage: tapxy X Y)"},
        {"tapxy 5 1171", "expected Y from 0 to 1170, not \"1171\" (usage: tapxy X Y)"},
        {"down x y", "expected X from 0 to 540, not \"x\" (usage: down X Y)"},
        {"type 12", "expected the letters A to Z, not \"12\" (usage: type LETTERS, A to Z)"},
        {"type \xC3\xA9", "expected the letters A to Z, not \"\xC3\xA9\" (usage: type LETTERS, A to Z)"},
        {"type", "expected LETTERS (usage: type LETTERS, A to Z)"},
        {"key home",
         "expected back, left, right, up, down, tab, shift+tab, enter or space, not \"home\" "
         "(usage: key back|left|right|up|down|tab|shift+tab|enter|space)"},
        {"focus maybe", "expected lost or gained, not \"maybe\" (usage: focus lost|gained)"},
        {"element X 0 0 -5 -5", "expected W from 1 to 540, not \"-5\" (usage: element NAME X Y W H)"},
        {"tap", "expected NAME (usage: tap NAME or PATH)"},
        {"tap No Such", "no active element named \"No Such\""},
        {"dump now", "expected nothing more, not \"now\" (usage: dump)"},
        // Control characters from the script stay escaped, on the one line.
        {"fly\x1b[31m\x01", "no command \"fly\\u001b[31m\\u0001\""},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(driver.Execute(c.line)) << c.line;
        EXPECT_EQ(driver.failure(), c.reason) << c.line;
    }
    // None of the refused lines, the bad waits among them, moved the clock by a frame.
    EXPECT_EQ(runtime.time().frameCount, 0);
    EXPECT_TRUE(driver.Execute("wait 0.5\r")) << "a line may end in a carriage return";

    // A lowered limit (the fuzzer's) refuses longer waits; it never rises past a day.
    driver.LimitWaits(0.5);
    EXPECT_FALSE(driver.Execute("wait 0.6"));
    EXPECT_TRUE(driver.Execute("wait 0.5"));
    // 30 frames from the wait with the carriage return and 30 from the wait at the limit; the
    // refused 0.6 added none.
    EXPECT_EQ(runtime.time().frameCount, 60);
    driver.LimitWaits(1e9);
    EXPECT_FALSE(driver.Execute("wait 86400.1"));
}

// Work on other threads takes no simulated time: the next frame waits for it, so a
// script sees its end at the same frame however long it took; what never ends is
// waited for once, a bounded time, and then said in one line.
TEST_F(HeadlessDriverTest, FramesWaitForWorkOnOtherThreadsAndGoOnWithoutWhatNeverEnds)
{
    // An open ticket is what makes the driver hold back its next frame until End is called.
    PendingWork::Ticket quick = runtime.pendingWork()->Begin("a quick answer");
    std::atomic<bool> ended{false};
    std::thread worker([&] {
        // 100 ms of real time is far longer than a frame takes to run, so a driver that did not
        // wait would come back before the flag is set.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Set before End, which lets the frame go on; the other way round the check below could
        // run too early.
        ended = true;
        quick.End();
    });
    // 0.02 s is 1.2 frames at 60 to the second and runs as one.
    EXPECT_TRUE(driver.Execute("wait 0.02"));
    EXPECT_TRUE(ended) << "the frame waited for it";
    // The thread uses the ticket and the flag by reference, so it must finish before they go out
    // of scope.
    worker.join();

    // Bounds the real time spent on the stuck ticket; the 50 ms appear as 0.05 s in the warning.
    driver.LimitWorkWait(std::chrono::milliseconds(50));
    PendingWork::Ticket stuck = runtime.pendingWork()->Begin("an answer that never comes");
    LogCapture log;
    EXPECT_TRUE(driver.Execute("wait 0.5"));
    // One frame from the first wait and 30 from this one: the stuck work did not cost a simulated
    // frame.
    EXPECT_EQ(runtime.time().frameCount, 31);
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << "given up once, not at every frame";
    EXPECT_NE(log.Texts(LogLevel::Warning)[0].find("an answer that never comes did not end within 0.05 s of real time"), std::string::npos)
        << log.Texts(LogLevel::Warning)[0];
}

// The second name is written as two literals because a hex escape runs on over hex digits: "\x80b"
// would be read as one number.
TEST_F(HeadlessDriverTest, DumpReplacesBytesThatAreNotUtf8)
{
    // A name cut in the middle of a character, a stray continuation byte, an overlong form.
    for (const std::string name : {"Caf\xC3", "a\x80" "b", "\xC0\xAF"}) {
        // Emptied each round, as two dumps in one stream would not parse as a single JSON text.
        out.str("");
        runtime.CreateObject(name);
        driver.RecordEvent({{"click", name}});
        ASSERT_TRUE(driver.Execute("dump")) << name;
        const auto dump = nlohmann::json::parse(out.str());
        // EF BF BD is U+FFFD, the replacement character, in UTF-8. The objects and events of
        // earlier rounds are still there, so the newest one is at the back.
        EXPECT_NE(dump["tree"].back()["name"].get<std::string>().find("\xEF\xBF\xBD"), std::string::npos);
        EXPECT_NE(dump["events"].back()["click"].get<std::string>().find("\xEF\xBF\xBD"), std::string::npos);
    }
}

TEST_F(HeadlessDriverTest, DumpShowsTheTreeInScreenPixelsAndAddedMembers)
{
    SceneObject& root = runtime.CreateObject("Root");
    root.rectTransform().Place({0, 0}, {200, 100}, {10, 1000}); // top at 1100 in y-up pixels
    root.CreateChild("Hidden").SetActive(false);
    // The function's result appears in the dump under the name given here, beside the built-in
    // members.
    driver.AddDumpMember("board", [] { return nlohmann::json{{"cells", 3}}; });
    ASSERT_TRUE(driver.Execute("dump"));
    const auto dump = nlohmann::json::parse(out.str());
    const auto& node = dump["tree"][0];
    EXPECT_EQ(node["name"], "Root");
    // The top edge lies at 1000 + 100 = 1100 from the bottom, so 1170 - 1100 = 70 from the top,
    // which is how the dump counts y.
    EXPECT_EQ(node["rect"], nlohmann::json({10, 70, 200, 100}));
    EXPECT_EQ(node["children"][0]["active"], false);
    EXPECT_EQ(dump["board"]["cells"], 3);
}

} // namespace
