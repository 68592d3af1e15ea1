/*
 * Runs a small datagram server on its own thread while the test talks to it from another. The
 * constructor binds a socket, learns its port and starts the thread, which polls, records the
 * request, counts it and then answers. The count is atomic and the last request is guarded by a
 * mutex, since the test reads both while the thread writes them.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

// A UDP peer on 127.0.0.1 that answers every datagram with a fixed reply, or stays silent when
// the reply is empty. `gate`, when given, holds each answer back until it returns true.
class UdpResponder {
public:
    explicit UdpResponder(std::vector<std::uint8_t> reply, std::function<bool()> gate = {}) : _reply(std::move(reply)), _gate(std::move(gate))
    {
        _socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        // The port stays zero, so the system picks a free one; getsockname then overwrites
        // `address` with the port actually bound.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
            || ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot bind a loopback UDP socket");
        _port = ntohs(address.sin_port);
        // Started last, because Serve uses the socket and the other members straight away.
        _thread = std::thread([this] { Serve(); });
    }

    ~UdpResponder()
    {
        // The order matters: the flag ends the loop, the join waits for it, and the socket is
        // closed once no thread uses it.
        _stop = true;
        _thread.join();
        ::close(_socket);
    }

    UdpResponder(const UdpResponder&) = delete;
    UdpResponder& operator=(const UdpResponder&) = delete;

    std::uint16_t port() const { return _port; }

    int requestCount() const { return _requests.load(); }

    std::vector<std::uint8_t> lastRequest() const
    {
        std::lock_guard lock(_mutex);
        return _lastRequest;
    }

    // NTP server reply bytes: the given mode in byte 0 and the transmit time at offsets 40 and 44.
    static std::vector<std::uint8_t> NtpReply(std::uint32_t seconds, std::uint32_t fraction, std::uint8_t mode = 4, std::size_t size = 48)
    {
        // The buffer has at least 48 bytes so that the writes up to offset 47 stay in range; a
        // smaller `size` is cut at the end to give a truncated reply.
        std::vector<std::uint8_t> reply(std::max<std::size_t>(size, 48), 0);
        // 0x18 puts version 3 in bits 3 to 5, and the mode takes the low three bits: mode 4 gives
        // 0x1C.
        reply[0] = static_cast<std::uint8_t>(0x18 | mode);
        for (int i = 0; i < 4; ++i) {
            // Network byte order, highest byte first: 0x01020304 is stored as 01 02 03 04.
            reply[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
            reply[44 + i] = static_cast<std::uint8_t>(fraction >> (24 - 8 * i));
        }
        reply.resize(size);
        return reply;
    }

private:
    void Serve()
    {
        while (!_stop) {
            pollfd entry{_socket, POLLIN, 0};
            // The 20 ms timeout lets the loop notice `_stop` even when no datagram arrives.
            if (::poll(&entry, 1, 20) != 1)
                continue;
            std::vector<std::uint8_t> request(1024);
            sockaddr_in from{};
            socklen_t length = sizeof(from);
            const ssize_t received = ::recvfrom(_socket, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (received < 0)
                continue;
            request.resize(static_cast<std::size_t>(received));
            {
                std::lock_guard lock(_mutex);
                _lastRequest = request;
            }
            // Counted after the request is stored and before the answer, so a test that sees the
            // count rise, or gets the reply, can already read that request.
            ++_requests;
            if (_reply.empty())
                continue;
            // A gate that stays closed delays the answer by about five seconds at most; after
            // that, or on stop, the reply is sent anyway.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (_gate && !_gate() && !_stop && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            ::sendto(_socket, _reply.data(), _reply.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    std::vector<std::uint8_t> _reply;
    std::function<bool()> _gate;
    int _socket = -1;
    std::uint16_t _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _requests{0};
    mutable std::mutex _mutex;
    std::vector<std::uint8_t> _lastRequest;
    std::thread _thread;
};
