#include "platform/NextFrame.h"

#include "engine/rx/FrameStreams.h"

namespace Platform {

void NextFrame::Post(std::weak_ptr<const void> owner, std::function<void()> step)
{
    Engine::Rx::FrameStreams::EveryUpdate().First().Subscribe([owner = std::move(owner), step = std::move(step)](const long&) {
        if (!owner.expired())
            step();
    });
}

} // namespace Platform
