#pragma once

#include "game/progress/PlayedLevel.h"
#include "game/screens/PopupCrossfadeController.h"

#include <optional>
#include <string>

namespace Engine {
class Label;
}

class CameraParticles;
class GotHintsStarter;

// The solved level: its number (a daily level's day, an event level's theme and place), the quotation with its author and a note, the
// time it took, and confetti (none with less motion). Next (or back) returns to the main screen.
class PopupLevelCompletedController : public Engine::ComponentOf<PopupLevelCompletedController, PopupCrossfadeController> {
public:
    static void Register(Engine::ComponentRegistry& registry);

    std::string header() const;
    std::string subtitle() const;
    // The quotation as the card shows it, and the mark it opens with.
    std::string quote() const;
    std::string quoteMark() const;
    CameraParticles* particles() const { return _particles; }

    // The level record and its time in whole seconds.
    void InitializeContent(const PopupArgs& args) override;
    void AnimateAppearance() override;
    void HideContent(bool hide) override;
    // Leaves for the main screen (where a daily level's calendar opens again); the switch
    // takes the popup away.
    void Close() override;

    void OnEnable() override;

private:
    // The header and the line under it for what was played (the main path's level by its
    // `number` when given, else where the saves still are); no line: the authored one.
    struct Titles {
        std::string header;
        std::optional<std::string> subtitle;
    };
    static Titles TitlesOf(const PlayedLevel& played, const int* number);

    Engine::Label* _lblHeader = nullptr;
    Engine::Label* _lblSubtitle = nullptr;
    Engine::Label* _lblTime = nullptr;
    Engine::Label* _lblQuote = nullptr;
    Engine::Label* _lblQuoteMark = nullptr;
    Engine::Label* _lblAuthor = nullptr;
    Engine::Label* _lblDescription = nullptr;
    ButtonExt* _btnNext = nullptr;
    CameraParticles* _particles = nullptr;
    GotHintsStarter* _gotHints = nullptr;
};
