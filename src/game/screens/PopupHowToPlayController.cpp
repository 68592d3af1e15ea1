/*
 * Runs a paged lesson in a scroll view, keeping the scroll position, the dots and the next and
 * close buttons in step with _currentPage. A press on next raises _currentPage first and then lets
 * GoToPage move the view, while a swipe comes back through onPageChanged to PageSwiped, which
 * leaves the scroll alone. _scrollAction holds the slide or the fade, and while it is active both
 * presses and page reports are refused.
 */
#include "game/screens/PopupHowToPlayController.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollView.h"
#include "game/analytics/AnalyticsKeys.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/screens/HowToPlayDotsController.h"
#include "game/ui/ButtonExt.h"
#include "game/ui/ReducedMotion.h"

void PopupHowToPlayController::Register(Engine::ComponentRegistry& registry)
{
    using Self = PopupHowToPlayController;
    auto type = registry.Add<PopupHowToPlayController>("PopupHowToPlayController");
    BaseProperties(type)
        .Reference("scrollRect", &Self::_scrollRect)
        .Reference("dots", &Self::_howToPlayDotsController)
        .Reference("nextButton", &Self::_nextButton)
        .Reference("closeBigButton", &Self::_closeBigButton);
}

void PopupHowToPlayController::OnEnable()
{
    PopupController::OnEnable();
    OnClick(_nextButton, &PopupHowToPlayController::BtnNextPressed);
    OnClick(_closeBigButton, &PopupController::BtnClosePressed);
    if (_scrollRect)
        _scrollRect->onPageChanged.Subscribe(*this, [this](int page) { PageSwiped(page); });
}

void PopupHowToPlayController::InitializeContent(const PopupArgs& args)
{
    PopupController::InitializeContent(args);
    _currentPage = 0;
    // GoToPage does not touch _currentPage, so the field is reset beside this call. Page 0 is
    // placed at once, with neither slide nor fade.
    GoToPage(0);
    ShowLastPageButtons(false);
}

void PopupHowToPlayController::DidAppear()
{
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogPopupShow(AnalyticsKeys::popup_name_how_to_play);
}

void PopupHowToPlayController::StopAllAnimations() { _scrollAction.Kill(); }

void PopupHowToPlayController::BtnNextPressed()
{
    // Also keeps _currentPage within the pages, since next is hidden on the last one and a hidden
    // button is refused.
    if (!nextInteractable())
        return;
    _currentPage += 1;
    // With four pages the buttons swap on reaching page 3: from 2 the count becomes 3, which is
    // above 4 - 2, while from 1 it becomes 2 and next stays.
    if (_currentPage > kPagesNumber - 2)
        ShowLastPageButtons(true);
    GoToPage(_currentPage);
}

void PopupHowToPlayController::GoToPage(int page)
{
    if (page < 0 || page >= kPagesNumber)
        return;
    _scrollAction.Kill();
    // The pages span 0 to 1, so four of them lie a third apart: page 1 gives 1/3 and page 3 gives
    // 1. Without the casts the division would be in integers and page 1 would give 0.
    const float target = static_cast<float>(page) / static_cast<float>(kPagesNumber - 1);
    const bool slide = page > 0 && !ReducedMotion::On();
    if (_scrollRect && slide) {
        _scrollAction = Engine::Tweens::HorizontalNormalizedPos(*_scrollRect, target, kScrollDuration).SetTarget(this);
    } else if (_scrollRect) {
        _scrollRect->SetNormalizedPosition({target, _scrollRect->normalizedPosition().y});
        // With less motion the next page fades in where the pages stand.
        if (page > 0 && _scrollRect->content())
            _scrollAction = ReducedMotion::Fade(*_scrollRect->content(), 0.0f, 1.0f);
    }
    if (_howToPlayDotsController)
        _howToPlayDotsController->Show(page);
}

void PopupHowToPlayController::PageSwiped(int page)
{
    // The next button's own scroll reports its pages too; only a swipe elsewhere moves the lesson.
    if (page == _currentPage || page < 0 || page >= kPagesNumber || _scrollAction.IsActive())
        return;
    _currentPage = page;
    // Swiping back from page 3 to 2 passes false, which brings the next button back.
    ShowLastPageButtons(page == kPagesNumber - 1);
    if (_howToPlayDotsController)
        _howToPlayDotsController->Show(page);
}

void PopupHowToPlayController::ShowLastPageButtons(bool last)
{
    if (_nextButton)
        _nextButton->gameObject().SetActive(!last);
    if (_closeBigButton)
        _closeBigButton->gameObject().SetActive(last);
}

bool PopupHowToPlayController::nextShown() const { return _nextButton && _nextButton->gameObject().activeSelf(); }

bool PopupHowToPlayController::closeBigShown() const { return _closeBigButton && _closeBigButton->gameObject().activeSelf(); }

// The button's own look follows the finger, so the press is refused here while a page slides.
bool PopupHowToPlayController::nextInteractable() const { return nextShown() && !_scrollAction.IsActive(); }

int PopupHowToPlayController::dotsPage() const { return _howToPlayDotsController ? _howToPlayDotsController->shownPage() : -1; }
