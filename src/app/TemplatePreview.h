#pragma once

#include <string>

namespace Engine {
class Runtime;
class SceneObject;
} // namespace Engine

// `--template NAME`: one template alone on a canvas of paper, so it can be
// looked at and screenshotted without the flow around it.
class TemplatePreview {
public:
    // The instance (shown even when its template starts hidden); nullptr when the template is refused.
    static Engine::SceneObject* Build(Engine::Runtime& runtime, const std::string& name);
};
