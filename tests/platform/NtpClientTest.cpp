/*
 * Runs the NTP client against a local UDP responder that sends back a prepared reply. A query
 * returns either milliseconds since 1900 or an error text, and the tests check both along with the
 * request sent. The last test calls the decoder directly, without a socket.
 */
#include "platform/NtpClient.h"

#include "support/UdpResponder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Platform::NtpClient;
using namespace std::chrono_literals;

// 2022-01-01 00:00:00.5 UTC: seconds E5 7A 18 00, fraction 80 00 00 00.
constexpr std::uint32_t kNewYear2022 = 0xE57A1800;
// The fraction counts in units of 1/2^32 second, so this is 2^31 / 2^32, or 500 ms.
constexpr std::uint32_t kHalfSecond = 0x80000000;

TEST(NtpClientTest, GoodReplyGivesTheServerTime)
{
    UdpResponder server(UdpResponder::NtpReply(kNewYear2022, kHalfSecond));
    const auto reply = NtpClient::Query("127.0.0.1", server.port(), 200ms);
    ASSERT_TRUE(reply.millisecondsSince1900) << reply.error;
    EXPECT_EQ(*reply.millisecondsSince1900, 3849984000500ULL);
    // 3849984000 seconds since 1900 less the 2208988800 between 1900 and 1970; the half second is
    // dropped.
    EXPECT_EQ(NtpClient::UnixSecondsFromNtpMilliseconds(*reply.millisecondsSince1900), 1640995200);

    std::vector<std::uint8_t> expectedRequest(48, 0);
    expectedRequest[0] = 0x1B;
    EXPECT_EQ(server.lastRequest(), expectedRequest);
}

TEST(NtpClientTest, LongerRepliesAreRead)
{
    UdpResponder server(UdpResponder::NtpReply(kNewYear2022, 0, 4, 68));
    EXPECT_EQ(NtpClient::Query("localhost", server.port(), 200ms).millisecondsSince1900, 3849984000000ULL);
}

TEST(NtpClientTest, FailuresNameTheServerAndTheReason)
{
    // An empty reply stands for a server that stays silent.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> reply;
        const char* reason;
    };
    for (const Case& c : {Case{"silent", {}, "timed out"}, Case{"short", UdpResponder::NtpReply(kNewYear2022, 0, 4, 47), "malformed reply of 47 bytes"},
             Case{"client mode", UdpResponder::NtpReply(kNewYear2022, 0, 3), "malformed"},
             Case{"zero transmit time", UdpResponder::NtpReply(0, 0), "malformed"}}) {
        UdpResponder server(c.reply);
        const auto reply = NtpClient::Query("127.0.0.1", server.port(), 200ms);
        EXPECT_FALSE(reply.millisecondsSince1900) << c.what;
        EXPECT_THAT(reply.error, testing::StartsWith("127.0.0.1: ")) << c.what;
        EXPECT_THAT(reply.error, testing::HasSubstr(c.reason)) << c.what;
        // One request even after a failure: the client doesn't retry by itself.
        EXPECT_EQ(server.requestCount(), 1) << c.what;
    }
}

TEST(NtpClientTest, NameThatDoesNotResolveFails)
{
    // A label over 63 characters cannot be put in a DNS query, so this fails without any traffic.
    const std::string host = std::string(70, 'a') + ".invalid";
    const auto reply = NtpClient::Query(host, 123, 200ms);
    EXPECT_FALSE(reply.millisecondsSince1900);
    EXPECT_THAT(reply.error, testing::HasSubstr("name not resolved"));
}

TEST(NtpClientTest, TransmitTimeDecoding)
{
    // The fraction is cut, not rounded: one second and almost another gives 1999, not 2000.
    EXPECT_EQ(NtpClient::TransmitMilliseconds(UdpResponder::NtpReply(1, 0xFFFFFFFF)), 1999u);
    // The largest seconds value overflows 32 bits once multiplied by 1000, so the arithmetic must
    // be 64-bit.
    EXPECT_EQ(NtpClient::TransmitMilliseconds(UdpResponder::NtpReply(0xFFFFFFFF, 0)), 0xFFFFFFFFULL * 1000);
    EXPECT_EQ(NtpClient::TransmitMilliseconds(UdpResponder::NtpReply(kNewYear2022, kHalfSecond, 5)), std::nullopt);
    EXPECT_EQ(NtpClient::TransmitMilliseconds({}), std::nullopt);
}

} // namespace
