#pragma once

#include "engine/ComponentOf.h"
#include "engine/ui/ILayoutController.h"

namespace Engine {

// Sizes its own object to what its layout elements want (a layout group's
// children, a label's text), per axis.
class ContentSizeFitter : public ComponentOf<ContentSizeFitter>, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return _fit[0]; }
    FitMode verticalFit() const { return _fit[1]; }
    void SetFit(FitMode horizontal, FitMode vertical);

    void SetLayout() override;
    std::uint64_t LayoutInputs() const override;
    int layoutStage() const override { return 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

} // namespace Engine
