/*
 * Append only queues a line under the mutex. The line that finds the queue empty books a job on
 * the worker, which a little later takes the whole batch and writes it. Flush runs that same step
 * without the delay and waits for it. Files are touched on the worker alone, so they need no lock.
 */
#include "platform/JsonLinesWriter.h"

#include <fstream>
#include <map>

// The desktop's JsonLinesWriter (JsonLinesWriter.cpp has the rest): files, written on the
// runtime's worker thread.
namespace Platform {

namespace {
constexpr std::chrono::milliseconds kGatherTime{20};
} // namespace

JsonLinesWriter::JsonLinesWriter(std::uintmax_t maxFileBytes)
    : _maxFileBytes(maxFileBytes), _jobs(std::make_unique<WorkerThread::Jobs>(WorkerThread::Shared()))
{
}

JsonLinesWriter::~JsonLinesWriter()
{
    // Flush comes first because Close drops the booked write, and its lines with it.
    Flush();
    _jobs->Close();
}

void JsonLinesWriter::Append(const std::filesystem::path& file, nlohmann::ordered_json line)
{
    if (file.empty())
        return;
    bool first = false;
    {
        std::lock_guard lock(_mutex);
        // Later lines ride along with the job already booked. If Flush empties the queue before
        // that job runs, the job finds nothing to write.
        first = _queued.empty();
        _queued.push_back({file, std::chrono::system_clock::now(), std::move(line)});
    }
    // Lines of the same moment are written together, a little later.
    if (first)
        _jobs->PostAt(WorkerThread::Clock::now() + kGatherTime, [this] { WriteQueued(); });
}

void JsonLinesWriter::Flush()
{
    _jobs->RunAndWait([this] { WriteQueued(); });
}

void JsonLinesWriter::WriteQueued()
{
    // The swap keeps the lock short, so Append waits for no disk work.
    std::deque<Line> lines;
    {
        std::lock_guard lock(_mutex);
        lines.swap(_queued);
    }
    Write(lines);
}

void JsonLinesWriter::Write(const std::deque<Line>& lines) const
{
    std::map<std::filesystem::path, std::ofstream> open;
    for (const Line& line : lines) {
        auto found = open.find(line.file);
        if (found == open.end())
            found = open.emplace(line.file, std::ofstream(line.file, std::ios::app)).first;
        std::ofstream& out = found->second;
        const auto size = out.tellp();
        // The size is checked before the line is written, so a file can pass the limit by its last
        // line and moves aside at the next one. A file that would not open reports -1 and skips
        // this.
        if (size > 0 && static_cast<std::uintmax_t>(size) > _maxFileBytes) {
            out.close();
            std::filesystem::path older = line.file;
            older += ".1";
            std::error_code error;
            // If the rename fails, the reopened stream goes on appending to the same file.
            std::filesystem::rename(line.file, older, error);
            out.open(line.file, std::ios::app);
        }
        out << LineText(line) << '\n';
    }
}

} // namespace Platform
