/*
 * Keeps one table pairing the ease names with their values, built on the first call and shared by
 * reference afterwards.
 */
#include "engine/tween/EaseNames.h"

namespace Engine {

const std::vector<std::pair<std::string, Ease>>& EaseNames()
{
    static const std::vector<std::pair<std::string, Ease>> names = {
        {"Linear", Ease::Linear}, {"InQuad", Ease::InQuad},   {"OutQuad", Ease::OutQuad}, {"InOutQuad", Ease::InOutQuad},
        {"InCirc", Ease::InCirc}, {"OutBack", Ease::OutBack}, {"InBack", Ease::InBack},   {"InOutBack", Ease::InOutBack}};
    return names;
}

} // namespace Engine
