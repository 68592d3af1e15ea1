#pragma once

#include <cstdint>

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
