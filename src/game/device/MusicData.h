#pragma once

#include "game/device/SoundData.h"

// A music track is authored like an effect: clip, level and pitch.
using MusicData = SoundData;
