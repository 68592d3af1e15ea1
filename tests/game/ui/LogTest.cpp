/*
 * Sends one message through each logging helper and checks that only the warning and the error
 * come out, in call order.
 */
#include "game/ui/log/Log.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

TEST(LogTest, ErrorsAndWarningsAreWrittenAndTheColourNotesAreNot)
{
    LogCapture log;
    Log::Warning("[PopupController] Revive gets 1 arguments: i");
    Log::Red("[AdsManager] red");
    Log::Green("g");
    Log::Blue("b");
    Log::Yellow("y");
    Log::White("w");
    Log::Magenta("m");
    Log::Purple("p");
    Log::Violet("v");
    Log::Black("k");
    Log::Teal("t");
    Log::LogColor("orange", "o");
    Log::Error("level file missing");

    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, Engine::LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text, "[PopupController] Revive gets 1 arguments: i");
    EXPECT_EQ(log.lines()[1].level, Engine::LogLevel::Error);
    // An error gains the "[Error] " prefix, while the warning above passes through unchanged, with
    // the bracketed tag it was given.
    EXPECT_EQ(log.lines()[1].text, "[Error] level file missing");
}
