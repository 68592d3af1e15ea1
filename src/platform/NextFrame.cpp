/*
 * Defers a step through a one-shot subscription to the update stream, keeping its handle until a
 * later Post drops the finished ones.
 */
#include "platform/NextFrame.h"

#include "engine/rx/FrameStreams.h"

namespace Platform {

void NextFrame::Post(std::function<void()> step)
{
    std::erase_if(_waiting, [](const Engine::Subscription& waiting) { return !waiting.active(); });
    _waiting.push_back(Engine::Rx::FrameStreams::EveryUpdate().First().Subscribe([step = std::move(step)](const long&) { step(); }));
}

} // namespace Platform
