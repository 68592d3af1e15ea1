/*
 * Checks the connectivity probe against endpoints on loopback, so no outside network is needed.
 * Each test sends a URL through the game's check, turns engine frames until the callback has
 * written its answer into an optional, and compares that answer. The fixture's routes cover
 * success, redirect, HTTP errors and a page that never replies, while a bound but silent port
 * gives a refused connection. The settings record is shared by the process, so it is rewritten
 * before each test.
 */
#include "engine/Runtime.h"
#include "game/core/NetworkCheckSettings.h"
#include "game/core/NetworkExtension.h"
#include "support/FrameLoop.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace {

using Quorvane::Core::Utils::NetworkCheckSettings;
using Quorvane::Core::Utils::NetworkExtension;

// A loopback port that is bound but not listening: connecting to it is refused.
class RefusingPort {
public:
    RefusingPort()
    {
        _socket = socket(AF_INET, SOCK_STREAM, 0);
        // The port is left zero, so bind takes a free one; getsockname then overwrites the same
        // struct with the number chosen.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (_socket < 0 || bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot bind a loopback port");
        _port = ntohs(address.sin_port);
    }
    // The socket stays open for the object's whole life, because the number is only reserved while
    // something is bound to it.
    ~RefusingPort() { close(_socket); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

private:
    int _socket = -1;
    int _port = 0;
};

class NetworkExtensionTest : public testing::Test {
protected:
    static constexpr float kTimeoutSeconds = 0.3f;

    void SetUp() override
    {
        // The short time-out keeps the silent cases quick: each costs about 0.3 s.
        NetworkCheckSettings::Instance() = nlohmann::json{{"_probeAddress", ""}, {"_timeoutSeconds", kTimeoutSeconds}}.get<NetworkCheckSettings>();
        server.server().Get("/ok", [](const httplib::Request&, httplib::Response& response) { response.set_content("fine", "text/plain"); });
        server.server().Get("/moved", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/ok"); });
        server.server().Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        server.server().Get("/broken", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
        server.server().Get("/silent", server.Hold());
        server.Start();
    }
    // The awaited check's answer, once it has come.
    std::optional<bool> Check(const std::string& url)
    {
        std::optional<bool> answer;
        // The callback writes to a local by reference, so the subscription is declared after it
        // and is destroyed first.
        const Engine::Rx::Subscription asked =
            NetworkExtension::CheckInternetConnectionAsync(url).Subscribe([&](const bool& reachable) { answer = reachable; });
        frames.Until([&] { return answer.has_value(); });
        return answer;
    }

    LogCapture log;
    LocalHttpServer server;
    // Goes first, closing its connections, so the server need not wait them out.
    Engine::Runtime runtime;
    FrameLoop frames{runtime};
};

TEST_F(NetworkExtensionTest, OnlyAResponseThatIsNotAnHttpErrorCountsAsOnline)
{
    const RefusingPort refusing;
    // The moved page counts as online because the redirect is followed to /ok; the last two
    // addresses never name a usable HTTP page.
    const std::vector<std::pair<std::string, bool>> cases = {
        {server.Url("/ok"), true},        {server.Url("/moved"), true},  {server.Url("/missing"), false},
        {server.Url("/broken"), false},   {refusing.Url(), false},       {server.Url("/silent"), false},
        {"ftp://127.0.0.1/", false},      {"not an address", false},
    };
    for (const auto& [url, online] : cases)
        EXPECT_EQ(Check(url), online) << url;
}

TEST_F(NetworkExtensionTest, ASilentPageIsGivenUpOnWithinTheTimeOut)
{
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Check(server.Url("/silent")), false);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The lower bound is 0.3 * 0.9 = 0.27 s, leaving some slack for timer rounding.
    EXPECT_GE(seconds, kTimeoutSeconds * 0.9);
    // One held request shows that the server was reached, so the answer came from waiting and not
    // from a failed connection.
    EXPECT_EQ(server.held(), 1);
}

TEST_F(NetworkExtensionTest, OverlappingChecksEachGetTheirOwnAnswer)
{
    std::optional<bool> slow, missing, fine;
    const Engine::Rx::Subscription slowly =
        NetworkExtension::CheckInternetConnectionAsync(server.Url("/silent")).Subscribe([&](const bool& reachable) { slow = reachable; });
    const Engine::Rx::Subscription missed =
        NetworkExtension::CheckInternetConnectionAsync(server.Url("/missing")).Subscribe([&](const bool& reachable) { missing = reachable; });
    NetworkExtension::CheckInternetConnection([&](bool reachable) { fine = reachable; }, server.Url("/ok"));
    // Both quick answers have to arrive inside the slow check's 0.3 s, or the expectation that it
    // is still pending fails.
    ASSERT_TRUE(frames.Until([&] { return missing && fine; }));
    EXPECT_FALSE(*missing);
    EXPECT_TRUE(*fine);
    EXPECT_FALSE(slow.has_value()); // still waiting on its own
    ASSERT_TRUE(frames.Until([&] { return slow.has_value(); }));
    EXPECT_FALSE(*slow);
}

TEST_F(NetworkExtensionTest, WithoutAProbeAddressTheDeviceCountsAsOffline)
{
    EXPECT_EQ(NetworkExtension::GoogleUrl(), "");
    EXPECT_EQ(Check(NetworkExtension::GoogleUrl()), false);
    // Asking for the address and checking it together log one warning, not one each.
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 1u);
}

} // namespace
