#pragma once

#include "engine/ComponentOf.h"

#include <memory>

namespace Engine {

// Put on a scene object the container made from a template, so the container
// can tell whether its instance still exists. Copies of that object are not
// the container's: they get a flag of their own.
class DiSceneInstance final : public ComponentOf<DiSceneInstance> {
public:
    DiSceneInstance() = default;
    DiSceneInstance(const DiSceneInstance& other) : ComponentOf<DiSceneInstance>(other) {}
    ~DiSceneInstance() override { *_alive = false; }

    const std::shared_ptr<bool>& alive() const { return _alive; }

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Engine
