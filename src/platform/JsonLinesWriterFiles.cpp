#include "platform/JsonLinesWriter.h"

#include <fstream>
#include <map>

// The desktop's JsonLinesWriter (JsonLinesWriter.cpp has the rest): files, written on a
// thread of its own.
namespace Platform {

namespace {
constexpr std::chrono::milliseconds kGatherTime{20};
} // namespace

JsonLinesWriter::JsonLinesWriter(std::uintmax_t maxFileBytes) : _maxFileBytes(maxFileBytes), _worker([this] { Work(); }) {}

JsonLinesWriter::~JsonLinesWriter()
{
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_one();
    _worker.join();
}

void JsonLinesWriter::Append(const std::filesystem::path& file, nlohmann::ordered_json line)
{
    if (file.empty())
        return;
    bool first = false;
    {
        std::lock_guard lock(_mutex);
        first = _queued.empty();
        _queued.push_back({file, std::chrono::system_clock::now(), std::move(line)});
        ++_handedIn;
    }
    // The writer was woken for the first line of a batch already.
    if (first)
        _wake.notify_one();
}

void JsonLinesWriter::Flush()
{
    std::unique_lock lock(_mutex);
    const std::size_t target = _handedIn;
    ++_flushing;
    _wake.notify_one();
    _written.wait(lock, [&] { return _done >= target; });
    --_flushing;
}

void JsonLinesWriter::Work()
{
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stop || !_queued.empty(); });
        if (_queued.empty() && _stop)
            return;
        // Lines of the same moment are written together.
        if (!_stop && !_flushing)
            _wake.wait_for(lock, kGatherTime, [this] { return _stop || _flushing; });
        std::deque<Line> lines;
        lines.swap(_queued);
        lock.unlock();
        Write(lines);
        lock.lock();
        _done += lines.size();
        _written.notify_all();
    }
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
        if (size > 0 && static_cast<std::uintmax_t>(size) > _maxFileBytes) {
            out.close();
            std::filesystem::path older = line.file;
            older += ".1";
            std::error_code error;
            std::filesystem::rename(line.file, older, error);
            out.open(line.file, std::ios::app);
        }
        out << LineText(line) << '\n';
    }
}

} // namespace Platform
