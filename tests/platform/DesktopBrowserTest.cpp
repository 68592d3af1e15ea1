// The desktop browser hands xdg-open a web address as its one argument, with
// no shell between, and refuses every other kind of address.
#include "platform/DesktopBrowser.h"
#include "support/FakeXdgOpen.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/WebAddresses.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopBrowser, AWebAddressReachesXdgOpenAsOneArgumentUntouched)
{
    FakeXdgOpen opener;
    ScopedEnvironment path("PATH", opener.Path().c_str());
    TempFolder scratch;
    const std::string tricky = "https://example.org/a b?q=1&r=2;touch " + (scratch / "x").string() + " $(id) 'q' \"d\"";
    Platform::DesktopBrowser browser;
    ASSERT_TRUE(browser.OpenUrl(tricky));
    EXPECT_EQ(opener.Lines(2), (std::vector<std::string>{"1", tricky}));
    ASSERT_TRUE(browser.OpenUrl("HTTP://Example.org/"));
    EXPECT_EQ(opener.Lines(4), (std::vector<std::string>{"1", tricky, "1", "HTTP://Example.org/"}));
    EXPECT_FALSE(std::filesystem::exists(scratch / "x")) << "no shell read the address";
}

TEST(DesktopBrowser, AnythingButAWebAddressIsRefusedWithALogLine)
{
    FakeXdgOpen opener;
    ScopedEnvironment path("PATH", opener.Path().c_str());
    Platform::DesktopBrowser browser;
    for (const std::string& address : WebAddresses::Refused()) {
        LogCapture log;
        EXPECT_FALSE(browser.OpenUrl(address)) << address.substr(0, 60);
        const auto lines = log.Texts(Engine::LogLevel::Warning);
        ASSERT_EQ(lines.size(), 1u) << address.substr(0, 60);
        EXPECT_LT(lines[0].size(), 300u) << "a long address is not logged whole";
    }
    // Started after the refusals: when its line is there, theirs would be too.
    ASSERT_TRUE(browser.OpenUrl("https://example.org/"));
    EXPECT_EQ(opener.Lines(2), (std::vector<std::string>{"1", "https://example.org/"}));
}

TEST(DesktopBrowser, WebAddressesOfEveryUsualFormReachXdgOpen)
{
    FakeXdgOpen opener;
    ScopedEnvironment path("PATH", opener.Path().c_str());
    Platform::DesktopBrowser browser;
    const std::vector<std::string> accepted = WebAddresses::Accepted();
    // One at a time: each start is seen before the next, so the lines keep their order.
    for (std::size_t i = 0; i < accepted.size(); ++i) {
        EXPECT_TRUE(browser.OpenUrl(accepted[i])) << accepted[i].substr(0, 60);
        const auto lines = opener.Lines(2 * (i + 1));
        ASSERT_EQ(lines.size(), 2 * (i + 1));
        EXPECT_EQ(lines.back(), accepted[i]) << "untouched";
    }
}

TEST(DesktopBrowser, AMissingXdgOpenIsALogLineNotACrash)
{
    TempFolder empty;
    ScopedEnvironment path("PATH", empty.path().c_str());
    Platform::DesktopBrowser browser;
    LogCapture log;
    EXPECT_FALSE(browser.OpenUrl("https://example.org/"));
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 1u);
}

} // namespace
