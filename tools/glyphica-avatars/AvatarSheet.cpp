#include "AvatarSheet.h"

#include "app/PhoneScreen.h"
#include "engine/Logger.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/sdl/SdlScreenshot.h"
#include "engine/sdl/TtfFontCache.h"
#include "engine/sdl/TtfFontMetrics.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystems.h"
#include "game/progress/AvatarsData.h"
#include "game/puzzle/BoardTheme.h"
#include "game/screens/AvatarController.h"
#include "game/wiring/GameComponents.h"

#include <cctype>

using namespace Engine;

namespace {

// Three columns spaced kPitchX apart; kPitchY leaves 210 units below each 330-unit avatar for its
// captions.
constexpr int kColumns = 3;
constexpr float kAvatar = 330.0f;
constexpr float kPitchX = 370.0f;
constexpr float kPitchY = 540.0f;
constexpr float kTop = 300.0f;

Label& Text(SceneObject& parent, const char* name, const std::string& text, float size, Color color, Vector2 at, float width)
{
    SceneObject& object = parent.CreateChild(name);
    // Uses the same anchor values as the avatar cells, so captions can be positioned from a cell's
    // own x and y. The box is 1.6 times the font size high: size 72 gives 115.2.
    object.rectTransform().Place({0.5f, 1.0f}, {width, size * 1.6f}, at);
    auto& label = object.AddComponent<Label>();
    label.SetFont(BoardTheme::Instance().font);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetText(text);
    return label;
}

// "avatar_owl" is Owl.
std::string Title(std::string id)
{
    // rfind with position 0 tests for a prefix only; 7 is the length of "avatar_". An id without
    // the prefix keeps its full text.
    if (id.rfind("avatar_", 0) == 0)
        id.erase(0, 7);
    // An id that is just the prefix is empty by now and has no first letter. The cast to unsigned
    // char is needed because toupper is undefined for negative values other than EOF.
    if (!id.empty())
        id[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(id[0])));
    return id;
}

std::string Unlock(const AvatarInfo& info)
{
    // A type outside these cases falls through to the empty caption below.
    switch (info.type) {
    case AvatarType::Unlocked: return "free";
    case AvatarType::VideoLocked: return std::to_string(info.unlockValue) + (info.unlockValue == 1 ? " video" : " videos");
    case AvatarType::IqLocked: return "IQ " + std::to_string(info.unlockValue);
    }
    return {};
}

} // namespace

bool AvatarSheet::Write(const std::filesystem::path& file)
{
    bool written = false;
    {
        Runtime runtime;
        const auto fonts = std::make_shared<TtfFontCache>();
        runtime.SetFontMetrics(std::make_shared<TtfFontMetrics>(fonts));
        InstallUiSystems(runtime);
        TweenManager::Of(runtime);
        TemplateLibrary& templates = TemplateLibrary::Of(runtime);
        GameComponents::Register(templates);
        runtime.screen().SetSize(PhoneScreen::kWidth, PhoneScreen::kHeight);
        runtime.screen().SetMetrics(PhoneScreen::kMetrics);

        const BoardTheme& theme = BoardTheme::Instance();
        SceneObject& root = runtime.CreateObject("Sheet");
        root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();
        SceneObject& paper = root.CreateChild("Paper");
        paper.rectTransform().Stretch();
        paper.AddComponent<Image>().SetColor(theme.paper);
        Text(root, "Title", "The avatars", 72, theme.ink, {0, -110}, 1000);

        const auto& avatars = AvatarsData::Instance().avatarsList();
        for (std::size_t i = 0; i < avatars.size(); ++i) {
            const AvatarInfo& info = avatars[i];
            const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) * 0.5f) * kPitchX;
            const float y = -kTop - static_cast<float>(i / kColumns) * kPitchY;
            SceneObject& cell = root.CreateChild(info.id);
            cell.rectTransform().Place({0.5f, 1.0f}, {kAvatar, kAvatar}, {x, y});
            auto* avatar = templates.Instantiate<AvatarController>("Avatar", &cell);
            if (!avatar) {
                Logger::Error("the Avatar template is refused");
                return false;
            }
            avatar->LoadAvatarById(info.id);
            Text(root, "Name", Title(info.id), 46, theme.ink, {x, y - kAvatar - 16}, kPitchX);
            Text(root, "Unlock", Unlock(info), 36, theme.mutedInk, {x, y - kAvatar - 92}, kPitchX);
        }
        runtime.Tick();
        written = SdlScreenshot::Save(runtime, fonts, file, PhoneScreen::Background());
    }
    return written;
}
