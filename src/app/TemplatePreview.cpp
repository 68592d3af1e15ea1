#include "app/TemplatePreview.h"

#include "engine/Runtime.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/puzzle/BoardTheme.h"

using namespace Engine;

SceneObject* TemplatePreview::Build(Runtime& runtime, const std::string& name)
{
    SceneObject* shown = TemplateLibrary::Of(runtime).Instantiate(name, nullptr);
    if (!shown)
        return nullptr;
    shown->SetActive(true);
    // A template that is a scaled canvas of its own (a screen) fills the screen as it is.
    if (shown->GetComponent<CanvasScaler>())
        return shown;
    SceneObject& root = runtime.CreateObject("Preview", nullptr);
    root.SetSiblingIndex(0);
    root.AddComponent<Canvas>().SetTakesKeys(true);
    root.AddComponent<CanvasScaler>();
    SceneObject& paper = root.CreateChild("Paper");
    paper.rectTransform().Stretch();
    paper.AddComponent<Image>().SetColor(BoardTheme::Instance().paper);
    shown->SetParent(&root);
    // A piece made to sit somewhere in a bigger layout (a cell, a key) is shown in the middle.
    RectTransform& transform = shown->rectTransform();
    if (transform.anchorMin() == transform.anchorMax()) {
        transform.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        transform.SetPivot({0.5f, 0.5f});
        transform.SetAnchoredPosition({0.0f, 0.0f});
    }
    return shown;
}
