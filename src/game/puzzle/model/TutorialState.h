#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

// How far the tutorial has come; stored in the save as its integer.
enum class TutorialState : std::int32_t {
    Level1Step1Letter1 = 0,
    Level1Step2Letter1Keyb = 1,
    Level1Step3Letter2Keyb = 2,
    Level1Step4Letter3Keyb = 3,
    Level1Step5Letter4Keyb = 4,
    Level1Step6Letter5Keyb = 5,
    Level1Step7FirstWordOnly = 6,
    Level1Step8SecondWordSelection = 7,
    Level1Step9FinishLastWord = 8,
    PlayButton = 9,
    Mistakes = 10,
    Lockers1 = 11,
    Lockers2 = 12,
    HiddenLetters = 13,
    Completed = 14,
};

// The state's name as written above ("Level1Step1Letter1"); empty for a value outside it.
constexpr std::string_view TutorialStateName(TutorialState state)
{
    constexpr std::string_view names[] = {"Level1Step1Letter1", "Level1Step2Letter1Keyb", "Level1Step3Letter2Keyb", "Level1Step4Letter3Keyb",
                                          "Level1Step5Letter4Keyb", "Level1Step6Letter5Keyb", "Level1Step7FirstWordOnly",
                                          "Level1Step8SecondWordSelection", "Level1Step9FinishLastWord", "PlayButton", "Mistakes", "Lockers1",
                                          "Lockers2", "HiddenLetters", "Completed"};
    const auto index = static_cast<std::int32_t>(state);
    return index >= 0 && index < static_cast<std::int32_t>(std::size(names)) ? names[index] : std::string_view();
}
