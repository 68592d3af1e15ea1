/*
 * Asks one NTP server for the time over a UDP socket and decodes the answer. Query runs the whole
 * exchange: it resolves the name, connects, sets the receive timeout, sends MakeRequest's packet
 * and hands the received bytes to TransmitMilliseconds. Each failing step ends it early with a
 * Reply that carries the host and the reason.
 */
#include "platform/NtpClient.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Platform {

namespace {
// Seconds from 1900-01-01 to 1970-01-01.
constexpr std::uint64_t kNtpToUnixSeconds = 2208988800ULL;

// Owns the descriptor, so every early return in Query closes it; copying is barred because two
// owners would close it twice.
class Socket {
public:
    explicit Socket(int descriptor) : _descriptor(descriptor) {}
    ~Socket()
    {
        if (_descriptor >= 0)
            ::close(_descriptor);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int get() const { return _descriptor; }

private:
    int _descriptor;
};

std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    // Each byte is widened before its shift, so the top one can't overflow a signed int. Bytes 00
    // 00 01 02 give 258.
    return (std::uint32_t(bytes[offset]) << 24) | (std::uint32_t(bytes[offset + 1]) << 16) | (std::uint32_t(bytes[offset + 2]) << 8)
        | std::uint32_t(bytes[offset + 3]);
}

NtpClient::Reply Failure(const std::string& host, const std::string& what)
{
    return {std::nullopt, host + ": " + what, false};
}

// Reads errno, so call it straight after the failed call, before anything else can change it.
std::string SystemError(const char* what) { return std::string(what) + " failed: " + std::strerror(errno); }
} // namespace

std::array<std::uint8_t, NtpClient::kPacketSize> NtpClient::MakeRequest()
{
    std::array<std::uint8_t, kPacketSize> request{};
    request[0] = 0x1B;
    return request;
}

std::optional<std::uint64_t> NtpClient::TransmitMilliseconds(std::span<const std::uint8_t> reply)
{
    if (reply.size() < kPacketSize)
        return std::nullopt;
    // The low three bits of the first byte hold the mode: 0x24 & 0x07 is 4, a server's reply.
    if ((reply[0] & 0x07) != 4)
        return std::nullopt;
    const std::uint64_t seconds = ReadBigEndian32(reply, 40);
    const std::uint64_t fraction = ReadBigEndian32(reply, 44);
    if (seconds == 0)
        return std::nullopt;
    // The fraction counts 1/2^32 parts of a second: 0x80000000 adds 500 ms. The product fits
    // easily in 64 bits.
    return seconds * 1000 + (fraction * 1000) / 0x100000000ULL;
}

std::int64_t NtpClient::UnixSecondsFromNtpMilliseconds(std::uint64_t milliseconds)
{
    // Both sides are made signed before subtracting, so times before 1970 come out negative.
    // 2208988800500 ms gives 0, the half second being dropped.
    return static_cast<std::int64_t>(milliseconds / 1000) - static_cast<std::int64_t>(kNtpToUnixSeconds);
}

std::optional<std::uint32_t> NtpClient::Resolve(const std::string& host, std::string& error)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (const int status = ::getaddrinfo(host.c_str(), nullptr, &hints, &found); status != 0 || !found) {
        error = std::string("name not resolved: ") + ::gai_strerror(status);
        return std::nullopt;
    }
    sockaddr_in address{};
    // Only the first result is looked at, and its address is copied out before the list is freed.
    const bool ipv4 = found->ai_family == AF_INET && found->ai_addrlen >= sizeof(address);
    if (ipv4)
        std::memcpy(&address, found->ai_addr, sizeof(address));
    ::freeaddrinfo(found);
    if (!ipv4) {
        error = "not an IPv4 address";
        return std::nullopt;
    }
    return address.sin_addr.s_addr;
}

NtpClient::Reply NtpClient::Query(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout,
                                  const Resolver& resolve)
{
    std::string lookupError;
    const auto ip = resolve ? resolve(host, lookupError) : Resolve(host, lookupError);
    if (!ip)
        return Failure(host, lookupError);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Already in network byte order by the Resolver contract, so unlike the port it isn't
    // converted.
    address.sin_addr.s_addr = *ip;
    address.sin_port = htons(port);

    Socket socket(::socket(AF_INET, SOCK_DGRAM, 0));
    if (socket.get() < 0)
        return Failure(host, SystemError("socket"));
    // On a UDP socket this sends nothing; it fixes the peer, so send needs no address and recv
    // takes datagrams from that address and port only.
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return Failure(host, SystemError("connect"));
    timeval receiveTimeout{};
    // 1500 ms becomes 1 s and 500000 us. A timeout of zero would mean waiting without limit, so
    // callers must pass more than that.
    receiveTimeout.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    receiveTimeout.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    if (::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &receiveTimeout, sizeof(receiveTimeout)) != 0)
        return Failure(host, SystemError("setsockopt"));

    const auto request = MakeRequest();
    if (::send(socket.get(), request.data(), request.size(), 0) != static_cast<ssize_t>(request.size()))
        return Failure(host, SystemError("send"));
    // Room past 48 bytes so a longer reply (extension fields) is still read whole.
    std::array<std::uint8_t, 512> reply{};
    ssize_t received = -1;
    // A signal can interrupt the wait without any reply having come, so the receive is repeated.
    do {
        received = ::recv(socket.get(), reply.data(), reply.size(), 0);
    } while (received < 0 && errno == EINTR);
    // An expired receive timeout shows up as EAGAIN or EWOULDBLOCK, hence the separate wording.
    if (received < 0)
        return Failure(host, errno == EAGAIN || errno == EWOULDBLOCK ? std::string("timed out") : SystemError("recv"));
    const auto milliseconds = TransmitMilliseconds(std::span(reply.data(), static_cast<std::size_t>(received)));
    if (!milliseconds) {
        NtpClient::Reply refused = Failure(host, "malformed reply of " + std::to_string(received)
            + " bytes (shorter than 48, not from a server, or without a transmit time); not taken as the time");
        // Set on this path alone, so callers can tell an unusable reply from no reply.
        refused.refused = true;
        return refused;
    }
    return {milliseconds, {}, false};
}

} // namespace Platform
