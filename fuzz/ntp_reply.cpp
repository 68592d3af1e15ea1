// Feeds arbitrary bytes to the NTP client as a server's reply (clang's libFuzzer,
// under AddressSanitizer and UndefinedBehaviorSanitizer): decoded directly, the
// transmit time must be the one the packet's fields give; sent by a responder on
// loopback to a real exchange, the outcome must agree with the decoding.

#include "platform/NtpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using Platform::NtpClient;

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Answers every request with the reply it is given, on 127.0.0.1 at a port the system chose.
class Responder {
public:
    Responder()
    {
        _socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        Require(_socket >= 0 && ::bind(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0
                && ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0);
        _port = ntohs(address.sin_port);
        std::thread([this] { Serve(); }).detach();
    }

    std::uint16_t port() const { return _port; }
    void SetReply(std::vector<std::uint8_t> reply)
    {
        std::lock_guard lock(_mutex);
        _reply = std::move(reply);
    }
    // Every request so far was the client's 48 bytes.
    bool requestsRight() const { return _requestsRight; }

private:
    void Serve()
    {
        std::vector<std::uint8_t> request(1024);
        const auto expected = NtpClient::MakeRequest();
        while (true) {
            sockaddr_in peer{};
            socklen_t length = sizeof(peer);
            const ssize_t received = ::recvfrom(_socket, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&peer), &length);
            if (received < 0)
                continue;
            if (static_cast<std::size_t>(received) != expected.size() || !std::equal(expected.begin(), expected.end(), request.begin()))
                _requestsRight = false;
            std::lock_guard lock(_mutex);
            ::sendto(_socket, _reply.data(), _reply.size(), 0, reinterpret_cast<const sockaddr*>(&peer), length);
        }
    }

    int _socket = -1;
    std::uint16_t _port = 0;
    std::mutex _mutex;
    std::vector<std::uint8_t> _reply;
    std::atomic<bool> _requestsRight = true;
};

std::uint64_t BigEndian32(const std::uint8_t* bytes)
{
    return (std::uint64_t(bytes[0]) << 24) | (std::uint64_t(bytes[1]) << 16) | (std::uint64_t(bytes[2]) << 8) | bytes[3];
}

// The transmit time as the packet's fields give it: server mode, a non-zero time.
std::optional<std::uint64_t> Expected(const std::uint8_t* data, std::size_t size)
{
    if (size < NtpClient::kPacketSize || (data[0] & 0x07) != 4)
        return std::nullopt;
    const std::uint64_t seconds = BigEndian32(data + 40);
    if (seconds == 0)
        return std::nullopt;
    return seconds * 1000 + BigEndian32(data + 44) * 1000 / 0x100000000ULL;
}

// What one datagram can carry; the client reads at most 512 bytes of it.
constexpr std::size_t kLargestDatagram = 65507;
constexpr std::size_t kClientBuffer = 512;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto decoded = NtpClient::TransmitMilliseconds(std::span(data, size));
    Require(decoded == Expected(data, size));
    if (decoded) {
        const std::int64_t seconds = static_cast<std::int64_t>(BigEndian32(data + 40));
        Require(NtpClient::UnixSecondsFromNtpMilliseconds(*decoded) == seconds - 2208988800LL);
    }
    if (size > kLargestDatagram)
        return 0;

    static Responder& responder = *new Responder(); // serves until the process ends
    responder.SetReply(std::vector<std::uint8_t>(data, data + size));
    const auto loopback = [](const std::string&, std::string&) -> std::optional<std::uint32_t> { return htonl(INADDR_LOOPBACK); };
    // The responder always answers: the time-out only keeps a stuck run from hanging.
    const NtpClient::Reply reply = NtpClient::Query("fuzz-peer", responder.port(), std::chrono::seconds(30), loopback);
    const std::size_t kept = std::min(size, kClientBuffer);
    const auto taken = Expected(data, kept);
    Require(responder.requestsRight());
    Require(reply.millisecondsSince1900 == taken);
    Require(reply.refused == !taken);
    if (taken)
        Require(reply.error.empty());
    else
        Require(reply.error.find("malformed reply of " + std::to_string(kept) + " bytes") != std::string::npos);
    return 0;
}
