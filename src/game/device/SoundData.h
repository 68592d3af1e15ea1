#pragma once

#include "engine/audio/AudioClip.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string_view>

// An authored sound: a clip with its own level and pitch.
struct SoundData {
    std::shared_ptr<const Engine::AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;

    // From {"clip": "Sounds/x.wav", "volume": .., "pitch": ..}. A field that is
    // missing keeps its default; a malformed one is logged (as `where`) and
    // keeps its default too, so one bad entry silences nothing else.
    static SoundData FromJson(const nlohmann::json& json, std::string_view where);
};
