#pragma once

#include "engine/FramePacer.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

// How the frames of a run went, for --stats and the headless dump.
class FrameStats {
public:
    // One line: the seconds of the run and the frames drawn, skipped and run.
    static std::string Line(const Engine::FramePacer::Counts& counts, double seconds);
    // With `dueNow`, what makes the next frame due at once (Runtime::DueNowBecause).
    static nlohmann::ordered_json Json(const Engine::FramePacer::Counts& counts, const std::vector<std::string>& dueNow);
};
