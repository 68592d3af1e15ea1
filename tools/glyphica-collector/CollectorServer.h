#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace httplib {
class Request;
class Response;
class SSLServer;
} // namespace httplib

// A local collection endpoint: takes the in-house client's batches at
// POST /events over HTTPS on loopback and prints each event as one JSON line.
// An event whose insert id came before is not printed again but counted as a
// duplicate (a resend after an answer the client never got).
class CollectorServer {
public:
    struct Options {
        int port = 0; // 0: one the system picks
        std::string certificateFile;
        std::string keyFile;
        // Set: every batch is answered with this status and not taken.
        int failStatus = 0;
        // Each of the first `delayCount` batches waits this long before its answer (all when negative).
        std::chrono::milliseconds delay{0};
        int delayCount = -1;
        // Set: batches must carry this key.
        std::string apiKey;
    };

    CollectorServer(Options options, std::ostream& out);
    ~CollectorServer();
    CollectorServer(const CollectorServer&) = delete;
    CollectorServer& operator=(const CollectorServer&) = delete;

    // False, with the reason, when the certificate or the port cannot be used.
    bool Bind(std::string& why);
    // Serves until Stop (on a thread of its own).
    void Serve();
    // Prints the listening address once Serve takes connections; false when serving ended first.
    bool AnnounceWhenServing();
    // From any thread: ends Serve, cutting delays short.
    void Stop();

    std::int64_t events() const;
    std::int64_t duplicates() const;

private:
    void HandleBatch(const httplib::Request& request, httplib::Response& response);
    void Print(const std::string& line);
    // Waits out the delay of this batch, unless stopped first.
    void Delay();

    Options _options;
    std::ostream& _out;
    std::unique_ptr<httplib::SSLServer> _server;
    int _port = 0;
    std::atomic<bool> _served{false}; // Serve has returned

    mutable std::mutex _mutex;
    std::condition_variable _stopped;
    bool _stopping = false;
    std::set<std::string> _seen;
    std::int64_t _events = 0;
    std::int64_t _duplicates = 0;
    int _batches = 0;
};
