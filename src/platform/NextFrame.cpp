#include "platform/NextFrame.h"

#include "engine/rx/FrameStreams.h"

namespace Platform {

void NextFrame::Post(std::weak_ptr<const void> owner, std::function<void()> step)
{
    Engine::Rx::FrameStreams* streams = Engine::Rx::FrameStreams::Of();
    if (!streams)
        return;
    // Steps added now first run in the next frame; the owner's lifetime is the only condition.
    streams->AddFrameTask(
        [owner = std::move(owner), step = std::move(step)] {
            if (!owner.expired())
                step();
            return false;
        },
        std::make_shared<Engine::Rx::DisposedFlag>());
}

} // namespace Platform
