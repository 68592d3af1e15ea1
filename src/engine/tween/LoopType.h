#pragma once

namespace Engine {

// What a looping tween does at the end of each pass: start over, play back,
// or carry on from where the last pass ended.
enum class LoopType { Restart, Yoyo, Incremental };

} // namespace Engine
