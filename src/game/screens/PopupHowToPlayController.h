#pragma once

#include "engine/tween/Tween.h"
#include "game/screens/PopupController.h"

namespace Engine {
class ScrollView;
}

class HowToPlayDotsController;

// The rules in four pages, side by side in a pager: swipe or press next (which
// slides to the next page, or with less motion fades it in); the last page
// offers a large close button instead.
class PopupHowToPlayController : public Engine::ComponentOf<PopupHowToPlayController, PopupController> {
public:
    static constexpr int kPagesNumber = 4;
    static constexpr float kScrollDuration = 0.2f;

    static void Register(Engine::ComponentRegistry& registry);

    int currentPage() const { return _currentPage; }
    bool nextShown() const;
    bool closeBigShown() const;
    bool nextInteractable() const;
    int dotsPage() const;

    void InitializeContent(const PopupArgs& args) override;
    void DidAppear() override;
    void StopAllAnimations() override;
    void BtnNextPressed();

    void OnEnable() override;

private:
    void GoToPage(int page);
    // The page the player swiped to.
    void PageSwiped(int page);
    void ShowLastPageButtons(bool last);

    Engine::ScrollView* _scrollRect = nullptr;
    HowToPlayDotsController* _howToPlayDotsController = nullptr;
    ButtonExt* _nextButton = nullptr;
    ButtonExt* _closeBigButton = nullptr;
    int _currentPage = 0;
    Engine::Tween _scrollAction;
};
