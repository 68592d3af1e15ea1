#pragma once

// Groups of effects that stop, pause and resume together. `Any` is only a
// filter: it matches every voice.
enum class SoundTag { Default = 0, Game = 1, Any = 2 };
