/*
 * Runs the listener for the desktop's colour scheme against a fake settings portal on a private
 * session bus, and checks which schemes and log lines come out. The fixture appends each scheme
 * heard to a list while it runs frames until the first answer arrives. Portals that answer well,
 * oddly or not at all are tried in turn, then changes made while listening. A test that listens
 * again must empty the list first, because the wait ends as soon as anything is in it.
 */
#include "platform/DesktopAppearanceSettings.h"

#include "support/FakeSettingsPortal.h"
#include "support/FrameLoop.h"
#include "support/LogCapture.h"
#include "support/PrivateSessionBus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Platform::DesktopAppearanceSettings;
using Scheme = Platform::IAppearanceSettings::ColorScheme;
using testing::ElementsAre;
using testing::HasSubstr;

// The desktop's settings on a bus of the test's own; what the listener heard, in order.
class DesktopAppearanceSettingsTest : public testing::Test {
protected:
    // Starts listening on `address` and waits for the first answer.
    void Listen(const std::string& address)
    {
        settings = std::make_unique<DesktopAppearanceSettings>(address);
        listening = settings->Listen([this](Scheme scheme) { heard.push_back(scheme); });
        // A failure here returns from this helper only; the calling test still goes on to its own
        // checks.
        ASSERT_TRUE(frames.Until([this] { return !heard.empty(); }));
    }

    // Members are destroyed from the last to the first, so the list the callback writes to
    // outlives both the subscription and the settings.
    LogCapture log;
    PrivateSessionBus bus;
    Engine::Runtime runtime;
    FrameLoop frames{runtime};
    std::vector<Scheme> heard;
    std::unique_ptr<DesktopAppearanceSettings> settings;
    Engine::Subscription listening;
};

TEST_F(DesktopAppearanceSettingsTest, ThePortalsAnswerIsHeardOnTheMainThread)
{
    const struct {
        const char* name;
        FakeSettingsPortal::Setup portal;
        Scheme scheme;
        const char* line; // a part of the one line logged, if any
    } cases[] = {
        {"light", {2}, Scheme::PreferLight, nullptr},
        {"dark", {1}, Scheme::PreferDark, nullptr},
        {"no preference", {0}, Scheme::NoPreference, nullptr},
        {"a value yet to come", {7}, Scheme::NoPreference, nullptr},
        {"a portal older than ReadOne", {1, true}, Scheme::PreferDark, nullptr},
        {"no such setting", {std::nullopt}, Scheme::NoPreference, "the settings portal offers none"},
        {"a text", {1, false, true}, Scheme::NoPreference, "is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // The capture spans all cases, so each case counts from the lines already there.
        const std::size_t logged = log.lines().size();
        FakeSettingsPortal portal(bus.address(), c.portal);
        Listen(bus.address());
        EXPECT_THAT(heard, ElementsAre(c.scheme));
        ASSERT_EQ(log.lines().size(), logged + (c.line ? 1u : 0u));
        if (c.line) {
            EXPECT_THAT(log.lines().back().text, HasSubstr(c.line));
        }
        // Ends the listener while its portal still exists; the portal goes at the end of this
        // pass.
        settings.reset();
    }
}

TEST_F(DesktopAppearanceSettingsTest, WithNobodyToAskThereIsNoPreferenceInOneLine)
{
    const struct {
        std::string address;
        const char* why;
    } cases[] = {{bus.address(), "no settings portal on the session bus"}, {bus.nowhere(), "no session bus"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        heard.clear();
        Listen(c.address);
        EXPECT_THAT(heard, ElementsAre(Scheme::NoPreference));
        EXPECT_THAT(log.Texts(Engine::LogLevel::Info).back(), HasSubstr(c.why));
        settings.reset();
    }
}

TEST_F(DesktopAppearanceSettingsTest, AChangeOnTheDesktopIsHeardAsItHappens)
{
    FakeSettingsPortal portal(bus.address(), {2});
    Listen(bus.address());
    portal.Change(1);
    // Each change is awaited before the next is made, so the list grows from one to two to three
    // in a known order.
    ASSERT_TRUE(frames.Until([this] { return heard.size() == 2; }));
    portal.Change(2);
    ASSERT_TRUE(frames.Until([this] { return heard.size() == 3; }));
    EXPECT_THAT(heard, ElementsAre(Scheme::PreferLight, Scheme::PreferDark, Scheme::PreferLight));
}

} // namespace
