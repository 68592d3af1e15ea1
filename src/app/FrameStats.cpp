#include "app/FrameStats.h"

#include <nlohmann/json.hpp>

#include <cstdio>

std::string FrameStats::Line(const Engine::FramePacer::Counts& counts, double seconds)
{
    char line[160];
    std::snprintf(line, sizeof line, "stats: %.1f s, frames drawn %ld, skipped %ld, run %ld", seconds, counts.drawn,
                  counts.skipped, counts.ran);
    std::string text = line;
    // Only the headless driver can see these; any is a wake-up that something forgot to ask for.
    if (counts.missed > 0)
        text += ", missed " + std::to_string(counts.missed);
    return text;
}

nlohmann::ordered_json FrameStats::Json(const Engine::FramePacer::Counts& counts, const std::vector<std::string>& dueNow)
{
    return {{"drawn", counts.drawn},
            {"skipped", counts.skipped},
            {"run", counts.ran},
            {"missed", counts.missed},
            {"dueNow", dueNow}};
}
