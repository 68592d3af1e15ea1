#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace Platform {

// One NTP exchange with one server over IPv4 UDP. Blocking: callers run it off the main thread.
class NtpClient {
public:
    static constexpr std::size_t kPacketSize = 48;
    static constexpr std::uint16_t kDefaultPort = 123;

    struct Reply {
        // Server transmit time in milliseconds since 1900-01-01 00:00:00 UTC; nullopt on failure.
        std::optional<std::uint64_t> millisecondsSince1900;
        std::string error;
        // A reply came but was not taken as the time (see TransmitMilliseconds).
        bool refused = false;
    };

    // A host name to an IPv4 address in network byte order; nullopt with the reason in `error`.
    using Resolver = std::function<std::optional<std::uint32_t>(const std::string& host, std::string& error)>;
    // The system's lookup.
    static std::optional<std::uint32_t> Resolve(const std::string& host, std::string& error);

    // Resolves `host` (IPv4; with `resolve` when given), sends the 48-byte client request
    // and waits at most `timeout` for the reply.
    static Reply Query(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout,
                       const Resolver& resolve = {});

    // The request: all zero but byte 0 = 0x1B (leap 0, version 3, mode 3 = client).
    static std::array<std::uint8_t, kPacketSize> MakeRequest();

    // The transmit time of a server reply; nullopt for a reply shorter than 48 bytes,
    // one whose mode is not 4 (server), or one with a zero transmit time.
    static std::optional<std::uint64_t> TransmitMilliseconds(std::span<const std::uint8_t> reply);

    // Whole Unix seconds of a time in milliseconds since 1900.
    static std::int64_t UnixSecondsFromNtpMilliseconds(std::uint64_t milliseconds);
};

} // namespace Platform
