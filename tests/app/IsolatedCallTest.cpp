/*
 * Runs functions in a child process through IsolatedCall::Run and checks what the parent gets: the
 * text whole, or no answer and a reason when the child dies or outlasts its time.
 */
#include "app/IsolatedCall.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

TEST(IsolatedCallTest, HandsBackTheWholeAnswer)
{
    // Far more than a pipe holds, so the parent must read while the child writes.
    const std::string big(1 << 20, 'x');
    // An empty text is still an answer, so it must not be confused with a child that gave none.
    for (const std::string& text : {std::string(), std::string("one line\n"), big}) {
        std::string error;
        const auto answer = IsolatedCall::Run([&] { return text; }, 10s, error);
        ASSERT_TRUE(answer) << error;
        EXPECT_EQ(*answer, text);
    }
}

TEST(IsolatedCallTest, WhatHappensInTheChildStaysThere)
{
    int counter = 0;
    std::string error;
    const auto answer = IsolatedCall::Run([&] { return std::to_string(++counter); }, 10s, error);
    ASSERT_TRUE(answer) << error;
    EXPECT_EQ(*answer, "1");
    // The child counted up its own copy of the memory.
    EXPECT_EQ(counter, 0);
}

TEST(IsolatedCallTest, AChildThatDiesOrHangsGivesNoAnswer)
{
    const struct {
        const char* what;
        std::function<std::string()> body;
        const char* reason;
    } cases[] = {
        {"killed", [] { raise(SIGKILL); return std::string("never"); }, "signal 9"},
        {"failed", []() -> std::string { _exit(3); }, "status 3"},
        {"hung", []() -> std::string { for (;;) pause(); }, "no answer within 200 ms"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // The first two children end by themselves; the third loops until the 200 ms are over.
        EXPECT_FALSE(IsolatedCall::Run(c.body, 200ms, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

} // namespace
