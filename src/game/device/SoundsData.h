/*
 * Holds the loaded sounds and hands them out by const reference, so callers read the singleton's
 * own copies. Loading goes through from_json, which is defined in the source file and lets this
 * header manage with forward declarations of the JSON types.
 */
#pragma once

#include "game/core/ScriptableSingleton.h"
#include "game/device/MusicData.h"
#include "game/device/SoundData.h"

#include <nlohmann/json_fwd.hpp>

// The game's sounds and their levels, authored in Settings/SoundsData.json.
class SoundsData : public ScriptableSingleton<SoundsData> {
public:
    const MusicData& mainTheme() const { return _mainTheme; }
    const SoundData& btnClick() const { return _btnClick; }
    const SoundData& error() const { return _error; }
    const SoundData& success() const { return _success; }
    const SoundData& win() const { return _win; }

    // A friend because it writes the private fields directly.
    friend void from_json(const nlohmann::json& json, SoundsData& data);

private:
    MusicData _mainTheme;
    SoundData _btnClick;
    SoundData _error;
    SoundData _success;
    SoundData _win;
};
