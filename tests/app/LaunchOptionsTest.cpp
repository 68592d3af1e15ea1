/*
 * Parses command lines as the binary would get them and checks both the values taken and the exact
 * error text. The tests are tables: each row is parsed afresh, and a row that is refused must give
 * one error and no more. Options that name files are tried against real files in a temporary
 * folder, because the parser looks at the disk.
 */
#include "app/LaunchOptions.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <vector>

namespace {

// Puts a program name in front, as in a real argv, so the rows list the options alone. The vector
// is taken by value and can be changed freely.
LaunchOptions Parse(std::vector<const char*> args)
{
    args.insert(args.begin(), "glyphica");
    return LaunchOptions::Parse(static_cast<int>(args.size()), args.data());
}

// No error, or exactly `error`.
void ExpectError(const LaunchOptions& options, const char* error)
{
    // The size is asserted first, since reading the first error of an empty list would be
    // undefined.
    if (error) {
        ASSERT_EQ(options.errors.size(), 1u);
        EXPECT_EQ(options.errors[0], error);
    } else {
        EXPECT_TRUE(options.errors.empty());
    }
}

TEST(LaunchOptionsTest, TheRendererIsChosenByName)
{
    using Renderer = Engine::SdlWindow::Renderer;
    // Names are matched by exact case, so "Software" is refused like an unknown name. A refused
    // row leaves the renderer unset, the same as when the option was not given.
    const struct {
        std::vector<const char*> args;
        std::optional<Renderer> renderer;
        const char* error; // null: none
    } cases[] = {
        {{}, std::nullopt, nullptr},
        {{"--renderer", "software"}, Renderer::Software, nullptr},
        {{"--renderer", "accelerated"}, Renderer::Accelerated, nullptr},
        {{"--renderer", "Software"}, std::nullopt, "--renderer takes software or accelerated"},
        {{"--renderer", "opengl"}, std::nullopt, "--renderer takes software or accelerated"},
        {{"--renderer"}, std::nullopt, "--renderer needs a value"},
    };
    for (const auto& c : cases) {
        // The first row has no arguments, and back() on an empty vector is undefined.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
        const LaunchOptions options = Parse(c.args);
        EXPECT_EQ(options.renderer, c.renderer);
        ExpectError(options, c.error);
    }
}

TEST(LaunchOptionsTest, TheAnalyticsEndpointMustBeSecure)
{
    TempFolder folder;
    const std::string certificate = (folder / "cert.pem").string();
    // The parser refuses a file that does not exist, so there must be one; a first line is enough
    // for it, as the test expects no error.
    std::ofstream(certificate) << "-----BEGIN CERTIFICATE-----\n";
    const LaunchOptions secure = Parse({"--analytics-endpoint", "https://127.0.0.1:8443/events", "--analytics-ca", certificate.c_str()});
    EXPECT_TRUE(secure.errors.empty());
    EXPECT_EQ(secure.analyticsEndpoint, "https://127.0.0.1:8443/events");
    EXPECT_EQ(secure.analyticsCaFile, certificate);
    // The same kind of address with http is refused, even for the local machine.
    const LaunchOptions plain = Parse({"--analytics-endpoint", "http://127.0.0.1:8080/events"});
    ASSERT_EQ(plain.errors.size(), 1u);
    EXPECT_EQ(plain.errors[0], "--analytics-endpoint takes an https:// address");
}

// Numbers are read strictly, each option comes once, and a file named must be one that can be read.
TEST(LaunchOptionsTest, EachProblemIsNamedInOneLine)
{
    TempFolder folder;
    const std::string file = (folder / "script.txt").string();
    // Both a real file and a missing path are needed, to tell a good name from a bad one.
    std::ofstream(file) << "quit\n";
    const std::string missing = (folder / "none").string();
    const std::string dir = folder.path().string();
    const std::string board = "--board takes a level number from 1";
    const std::string insets = "--safe-area takes four non-negative pixel counts: L,T,R,B";
    // Strings are owned here, not pointers, because some arguments and messages are put together
    // from the temporary folder's path.
    const struct {
        std::vector<std::string> args;
        std::string error; // empty: none
    } cases[] = {
        {{"--board", "5"}, ""},
        {{"--board", " 5"}, board},
        {{"--board", "5 "}, board},
        {{"--board", "+5"}, board},
        {{"--board", "0x5"}, board},
        {{"--board", "99999999999"}, board},
        {{"--board", "3", "--board", "4"}, "--board is given more than once"},
        {{"--stats", "--stats"}, "--stats is given more than once"},
        {{"--version", "--bogus"}, "unknown option --bogus"},
        {{"--safe-area", "0,90,0,60"}, ""},
        {{"--safe-area", "0, 90,0,60"}, insets},
        {{"--safe-area", "0,90,0,60,"}, insets},
        {{"--headless", "--script", file}, ""},
        {{"--headless", "--script", "-"}, ""},
        {{"--headless", "--script", dir}, "--script " + dir + ": a folder, not a file"},
        {{"--headless", "--script", missing}, "--script " + missing + ": no such file"},
        {{"--analytics-ca", missing}, "--analytics-ca " + missing + ": no such file"},
        {{"--analytics-ca", dir}, "--analytics-ca " + dir + ": a folder, not a file"},
    };
    for (const auto& c : cases) {
        // The pointers lead into the strings of this row, which live until the table goes, so they
        // hold through the parse.
        std::vector<const char*> args;
        for (const std::string& arg : c.args)
            args.push_back(arg.c_str());
        SCOPED_TRACE(c.args.back());
        const LaunchOptions options = Parse(args);
        if (c.error.empty()) {
            EXPECT_TRUE(options.errors.empty());
        } else {
            // One error even where two options stand together: "--version --bogus" reports the
            // unknown one, and "--board 3 --board 4" reports the repeat.
            ASSERT_EQ(options.errors.size(), 1u);
            EXPECT_EQ(options.errors[0], c.error);
        }
    }
}

TEST(LaunchOptionsTest, TheSizeIsReadStrictly)
{
    using Size = LaunchOptions::Size;
    // Both ends of the range are allowed: 240x8192 passes, while 239 and 8193 are each one pixel
    // outside.
    const char* refused = "--size takes WxH in pixels, each from 240 to 8192";
    const struct {
        // The refused rows go wrong in one way each: a number out of range, a capital X, a side
        // left out, a sign, a third number, a space, a fraction, a long run of leading zeros, or
        // more digits than an int holds.
        std::vector<const char*> args;
        std::optional<Size> size;
        const char* error; // null: none
    } cases[] = {
        {{}, std::nullopt, nullptr},
        {{"--size", "540x960"}, Size{540, 960}, nullptr},
        {{"--size", "240x8192"}, Size{240, 8192}, nullptr},
        {{"--size", "1280x720"}, Size{1280, 720}, nullptr},
        {{"--size", "239x960"}, std::nullopt, refused},
        {{"--size", "540x8193"}, std::nullopt, refused},
        {{"--size", "540X960"}, std::nullopt, refused},
        {{"--size", "540x"}, std::nullopt, refused},
        {{"--size", "x960"}, std::nullopt, refused},
        {{"--size", "+540x960"}, std::nullopt, refused},
        {{"--size", "540x960x2"}, std::nullopt, refused},
        {{"--size", " 540x960"}, std::nullopt, refused},
        {{"--size", "540.0x960"}, std::nullopt, refused},
        {{"--size", "0000000540x960"}, std::nullopt, refused},
        {{"--size", "99999999999x960"}, std::nullopt, refused},
        {{"--size"}, std::nullopt, "--size needs a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
        const LaunchOptions options = Parse(c.args);
        // A refused size must leave the option unset, so no half-read pair such as 540 by nothing
        // gets through.
        EXPECT_EQ(options.size, c.size);
        ExpectError(options, c.error);
    }
    // Without --size both front ends take the phone's size.
    EXPECT_EQ(Parse({}).ScreenSize(), (Size{540, 1170}));
    // A size that was given replaces the default of 540 x 1170 whole, width and height.
    EXPECT_EQ(Parse({"--size", "768x1024"}).ScreenSize(), (Size{768, 1024}));
}

TEST(LaunchOptionsTest, TheDeviceTimeAndTheTimeServerAreReadStrictly)
{
    // The text must fit the pattern digit for digit and name a real moment: 2027 is no leap year,
    // so 29 February is refused, as are hour 24, a missing Z and a month of one digit.
    const char* refusedTime = "--device-time takes a UTC time as YYYY-MM-DDTHH:MM:SSZ, from 1970 to 2037";
    const char* refusedServer = "--time-server takes HOST:PORT, the port from 1 to 65535";
    // Seconds since 1970: 5 January 2027 is day 20823, and 20823 * 86400 + 10 * 3600 = 1799143200.
    // The start of 1970 gives 0, which is a time that was set and not the same as none.
    const struct {
        std::vector<const char*> args;
        std::optional<std::int64_t> deviceTime;
        const char* server; // the host taken, null: none
        const char* error;  // null: none
    } cases[] = {
        {{"--headless", "--device-time", "2027-01-05T10:00:00Z"}, 1799143200, nullptr, nullptr},
        {{"--headless", "--device-time", "1970-01-01T00:00:00Z"}, 0, nullptr, nullptr},
        {{"--headless", "--device-time", "2027-02-29T10:00:00Z"}, std::nullopt, nullptr, refusedTime},
        {{"--headless", "--device-time", "2027-01-05T24:00:00Z"}, std::nullopt, nullptr, refusedTime},
        {{"--headless", "--device-time", "2027-01-05T10:00:00"}, std::nullopt, nullptr, refusedTime},
        {{"--headless", "--device-time", "2027-1-05T10:00:00Z"}, std::nullopt, nullptr, refusedTime},
        {{"--headless", "--device-time", "1969-12-31T23:59:59Z"}, std::nullopt, nullptr, refusedTime},
        {{"--device-time", "2027-01-05T10:00:00Z"}, 1799143200, nullptr, "--device-time sets the headless driver's device clock; it needs --headless"},
        {{"--time-server", "127.0.0.1:1230"}, std::nullopt, "127.0.0.1", nullptr},
        {{"--time-server", "time.example:123"}, std::nullopt, "time.example", nullptr},
        {{"--time-server", "127.0.0.1"}, std::nullopt, nullptr, refusedServer},
        {{"--time-server", "127.0.0.1:0"}, std::nullopt, nullptr, refusedServer},
        {{"--time-server", ":123"}, std::nullopt, nullptr, refusedServer},
        {{"--time-server", "127.0.0.1:+123"}, std::nullopt, nullptr, refusedServer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const LaunchOptions options = Parse(c.args);
        // The row without --headless still has its time read; the error is about the missing
        // option, not about the value.
        EXPECT_EQ(options.deviceTime, c.deviceTime);
        // A null host in the row stands for an option that must be unset, so a refused address
        // leaves no host behind.
        EXPECT_EQ(options.timeServerHost, c.server ? std::optional<std::string>(c.server) : std::nullopt);
        ExpectError(options, c.error);
    }
}

} // namespace
