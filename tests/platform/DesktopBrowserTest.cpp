// The desktop browser hands xdg-open a web address as its one argument, with
// no shell between, and refuses every other kind of address.
#include "platform/DesktopBrowser.h"
#include "support/FakeXdgOpen.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"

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
    const std::string refused[] = {
        "file:///etc/passwd", "javascript:alert(1)", "JavaScript://%0aalert(1)", "ftp://example.org/", "https:example.org", "https://",
        "-https://example.org", "", "mailto:a@example.org",
        // no host
        "https:///etc/passwd", "https:/etc/passwd", "https://:443/", "https://?q=1",
        // control characters, a NUL among them (it would cut the argument short)
        "https://example.org/\nerror: forged", "https://example.org/\x1b[2J", "https://example.org/\r", "https://example.org/\x7f",
        std::string("https://example.org/\0.evil.org", 31),
        // user info, which can make one host read as another
        "https://example.org@evil.org/", "https://user:secret@example.org/", "https://@example.org/",
        // too long, and a port out of range
        "https://example.org/" + std::string(100'000, 'a'), "https://example.org:99999/"};
    for (const std::string& address : refused) {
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
    const std::vector<std::string> accepted = {"https://[::1]:8443/a?b=c#d", "http://127.0.0.1/", "https://xn--bcher-kva.example/%C3%A9",
                                               "https://\xC3\xA9t\xC3\xA9.example/caf\xC3\xA9", "https://example.org/" + std::string(2000, 'a')};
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
