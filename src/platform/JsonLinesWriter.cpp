#include "platform/JsonLinesWriter.h"

#include <ctime>
#include <fstream>
#include <map>

namespace Platform {

namespace {
constexpr std::chrono::milliseconds kGatherTime{20};
} // namespace

JsonLinesWriter::JsonLinesWriter(std::uintmax_t maxFileBytes) : _maxFileBytes(maxFileBytes), _jobs(WorkerThread::Shared()) {}

JsonLinesWriter::~JsonLinesWriter()
{
    Flush();
    _jobs.Close();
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
    }
    // Lines of the same moment are written together, a little later.
    if (first)
        _jobs.PostAt(WorkerThread::Clock::now() + kGatherTime, [this] { WriteQueued(); });
}

void JsonLinesWriter::Flush()
{
    _jobs.RunAndWait([this] { WriteQueued(); });
}

std::string JsonLinesWriter::TimeText(std::chrono::system_clock::time_point time)
{
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(milliseconds % 1000));
    return std::string(text, length) + fraction;
}

void JsonLinesWriter::WriteQueued()
{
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
        if (size > 0 && static_cast<std::uintmax_t>(size) > _maxFileBytes) {
            out.close();
            std::filesystem::path older = line.file;
            older += ".1";
            std::error_code error;
            std::filesystem::rename(line.file, older, error);
            out.open(line.file, std::ios::app);
        }
        nlohmann::ordered_json text{{"time", TimeText(line.time)}};
        for (const auto& [key, value] : line.content.items())
            text[key] = value;
        // Text that is not valid UTF-8 comes out with replacement characters rather than not at all.
        out << text.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    }
}

} // namespace Platform
