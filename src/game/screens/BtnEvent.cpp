#include "game/screens/BtnEvent.h"

#include "engine/ui/Label.h"
#include "game/ui/ButtonExt.h"
#include "game/ui/TextLocalizable.h"

void BtnEvent::Show(const std::string& label, const std::string& progress, bool timerShown)
{
    if (TextLocalizable* text = _button ? _button->label() : nullptr)
        text->SetText(label);
    if (_lblProgress)
        _lblProgress->SetText(progress);
    if (_timer)
        _timer->SetActive(timerShown);
}
