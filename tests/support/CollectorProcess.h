/*
 * Runs the collector as a child process and turns its printed JSON lines into something a test can
 * query and wait on. A reader thread appends each line to a shared list under a mutex and signals
 * its arrival; the query methods copy from that list under the same lock. The constructor returns
 * once the first line is in, the one Url reads.
 */
#pragma once

#include "support/ChildProcess.h"
#include "support/TestCertificate.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The real glyphica-collector on a port the system picks, its output lines
// gathered as they come.
class CollectorProcess {
public:
    explicit CollectorProcess(const TestCertificate& certificate, std::vector<std::string> options = {})
    {
        std::vector<std::string> args = {(std::filesystem::path(GLYPHICA_BINARY_DIR) / "glyphica-collector").string(), "--cert",
                                         certificate.certificateFile(), "--key", certificate.keyFile()};
        args.insert(args.end(), options.begin(), options.end());
        // Standard error is not captured and stays that of the test. If the start fails there is
        // no reader, so Url stays empty.
        if (!_process.Spawn(args, true))
            return;
        _reader = std::thread([this] {
            // The blocking read happens outside the lock, so queries go on while the collector is
            // silent. An empty string marks the end of output.
            for (std::string line; !(line = _process.ReadLine()).empty();) {
                std::lock_guard lock(_mutex);
                // Parsing does not throw here: a line that is not JSON is stored as a discarded
                // value, which contains no key and so counts as no event.
                _lines.push_back(nlohmann::json::parse(line, nullptr, false));
                _arrived.notify_all();
            }
        });
        WaitFor([](const std::vector<nlohmann::json>& lines) { return !lines.empty(); });
    }

    ~CollectorProcess() { Stop(); }
    CollectorProcess(const CollectorProcess&) = delete;
    CollectorProcess& operator=(const CollectorProcess&) = delete;

    // Ends it (as Ctrl-C would) and waits for its last line.
    void Stop()
    {
        // Ending the child comes first, since its closed output is what lets the reader finish;
        // joining before that would block. A second call finds nothing left to do.
        _process.Terminate();
        if (_reader.joinable())
            _reader.join();
    }

    std::string Url()
    {
        std::lock_guard lock(_mutex);
        return _lines.empty() ? std::string() : _lines.front().value("listening", "");
    }

    // The events printed so far, duplicates apart.
    std::vector<nlohmann::json> Events()
    {
        std::lock_guard lock(_mutex);
        std::vector<nlohmann::json> events;
        for (const auto& line : _lines)
            if (line.contains("event_type") && !line.contains("duplicate"))
                events.push_back(line);
        return events;
    }
    std::vector<std::string> EventTypes()
    {
        std::vector<std::string> types;
        // Events takes the lock itself; holding it here as well would deadlock.
        for (const auto& event : Events())
            types.push_back(event["event_type"]);
        return types;
    }
    // The insert ids printed as duplicates.
    std::vector<std::string> Duplicates()
    {
        std::lock_guard lock(_mutex);
        std::vector<std::string> ids;
        for (const auto& line : _lines)
            if (line.contains("duplicate"))
                ids.push_back(line["duplicate"]);
        return ids;
    }

    // Waits up to 30 s of real time for `done` to hold of the lines so far.
    bool WaitFor(const std::function<bool(const std::vector<nlohmann::json>&)>& done)
    {
        std::unique_lock lock(_mutex);
        // `done` runs with the mutex held, so it must use its argument and not call Url, Events or
        // Duplicates. It is tested before any waiting, so a condition already met returns at once.
        return _arrived.wait_for(lock, std::chrono::seconds(30), [&] { return done(_lines); });
    }
    bool WaitForEvents(std::size_t count)
    {
        return WaitFor([count](const std::vector<nlohmann::json>& lines) {
            // Counts from the start of the process: an address line, two events and one duplicate
            // give 2.
            std::size_t events = 0;
            for (const auto& line : lines)
                events += line.contains("event_type") && !line.contains("duplicate");
            return events >= count;
        });
    }

private:
    ChildProcess _process;
    std::thread _reader;
    std::mutex _mutex;
    std::condition_variable _arrived;
    std::vector<nlohmann::json> _lines;
};
