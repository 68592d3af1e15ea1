#pragma once

#include "platform/WorkerThread.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>

namespace Platform {

// Appends JSON lines to files on the runtime's worker thread (WorkerThread), so
// the caller never waits for the disk (in the browser: to the console, each line
// after its file's name). Each line gets the time it was handed in ("time", UTC
// with milliseconds) ahead of its own members. A file that grows past
// kMaxFileBytes is renamed to "<file>.1" (replacing an older one) and started
// afresh. Everything handed in is written before the writer is destroyed.
// Lines that cannot be written (no such folder, a full disk) are lost: these
// logs are for reading along, nothing depends on them.
class JsonLinesWriter {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

    explicit JsonLinesWriter(std::uintmax_t maxFileBytes = kMaxFileBytes);
    ~JsonLinesWriter();
    JsonLinesWriter(const JsonLinesWriter&) = delete;
    JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;

    // An empty `file` writes nothing.
    void Append(const std::filesystem::path& file, nlohmann::ordered_json line);
    // Returns once everything handed in so far is on disk.
    void Flush();

    // "2026-01-31T12:00:00.250Z".
    static std::string TimeText(std::chrono::system_clock::time_point time);

private:
    struct Line {
        std::filesystem::path file;
        std::chrono::system_clock::time_point time;
        nlohmann::ordered_json content;
    };

    // The line as written: its time ahead of its own members.
    static std::string LineText(const Line& line);
    // On the worker: writes what was handed in.
    void WriteQueued();
    void Write(const std::deque<Line>& lines) const;

    const std::uintmax_t _maxFileBytes;
    std::mutex _mutex;
    std::deque<Line> _queued;
    // The desktop's writing on the worker; none in the browser.
    std::unique_ptr<WorkerThread::Jobs> _jobs;
};

} // namespace Platform
