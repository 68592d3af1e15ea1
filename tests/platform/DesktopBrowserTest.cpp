// The desktop browser hands xdg-open a web address as its one argument, with
// no shell between, and refuses every other kind of address.
#include "platform/DesktopBrowser.h"
#include "support/FakeXdgOpen.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/WebAddresses.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace {

// The fake opener, found through PATH, writes two lines for each launch: the number of arguments
// it got, then the argument itself.
TEST(DesktopBrowser, AWebAddressReachesXdgOpenAsOneArgumentUntouched)
{
    FakeXdgOpen opener;
    ScopedEnvironment path("PATH", opener.Path().c_str());
    TempFolder scratch;
    // A shell would cut this address at the semicolon and run touch, leaving a file x in the
    // scratch folder. The space, ampersand, dollar and quotes would also be split or rewritten on
    // the way.
    const std::string tricky = "https://example.org/a b?q=1&r=2;touch " + (scratch / "x").string() + " $(id) 'q' \"d\"";
    Platform::DesktopBrowser browser;
    ASSERT_TRUE(browser.OpenUrl(tricky));
    EXPECT_EQ(opener.Lines(2), (std::vector<std::string>{"1", tricky}));
    // The scheme is matched whatever its case, but the address is passed on in the case it came
    // in.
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
    // With an empty folder as the whole PATH, no xdg-open can be found.
    ScopedEnvironment path("PATH", empty.path().c_str());
    Platform::DesktopBrowser browser;
    LogCapture log;
    EXPECT_FALSE(browser.OpenUrl("https://example.org/"));
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 1u);
}

// What `./play` and `./test` install: the package that ships the program the browser starts.
TEST(DesktopBrowser, ItsProgramComesWithThePackagesInstallDepsInstalls)
{
    std::ifstream script(std::filesystem::path(GLYPHICA_ASSETS_DIR) / ".." / "scripts" / "install-deps");
    const std::string text{std::istreambuf_iterator<char>(script), std::istreambuf_iterator<char>()};
    const std::size_t from = text.find("packages=(");
    ASSERT_NE(from, std::string::npos);
    // The array's words, line by line to its closing parenthesis, comments left out.
    std::istringstream list(text.substr(from + 10));
    std::set<std::string> packages;
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        while (words >> word && word != ")")
            packages.insert(word);
        if (word == ")")
            break;
    }

    const std::string program = Platform::DesktopBrowser::kProgram;
    FILE* query = popen(("dpkg-query -S \"$(command -v " + program + ")\" 2>/dev/null").c_str(), "r");
    ASSERT_NE(query, nullptr);
    std::string owner;
    for (int c; (c = std::fgetc(query)) != EOF && c != ':';)
        owner += static_cast<char>(c);
    pclose(query);
    ASSERT_FALSE(owner.empty()) << program << " is not installed from a package";
    EXPECT_TRUE(packages.contains(owner)) << "scripts/install-deps does not install " << owner << ", which ships " << program;
}

} // namespace
