// Every message is one line of the log, whatever text from outside it carries.
#include "engine/Logger.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(Logger, ControlCharactersAreWrittenAsEscapesSoAMessageStaysOneLine)
{
    struct Case {
        std::string message;
        std::string line;
    };
    const Case cases[] = {
        {"plain text, \xC3\xA9 and \xE2\x80\xA8 kept", "plain text, \xC3\xA9 and \xE2\x80\xA8 kept"},
        {"https://a.org/\nerror: forged", "https://a.org/\\nerror: forged"},
        {"a\r\nb\tc", "a\\r\\nb\\tc"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {std::string("cut\0short", 9), "cut\\x00short"},
        {"del\x7f", "del\\x7f"},
        {"next line\xC2\x85here, CSI \xC2\x9B" "2J", "next line\\u0085here, CSI \\u009b2J"},
        {"\xC2\xA0 and a lone \xC2", "\xC2\xA0 and a lone \xC2"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Engine::Logger::Warning(c.message);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, c.line);
    }
}

// The limit of 80 counts bytes of the text, not the added quotes: exactly 80 stay whole, while a
// longer text is cut and followed by its full size in bytes.
TEST(Logger, OutsideTextIsQuotedAndALongOneCutWhereACharacterEnds)
{
    EXPECT_EQ(Engine::Logger::Quoted("short"), "\"short\"");
    EXPECT_EQ(Engine::Logger::Quoted(std::string(80, 'a')), "\"" + std::string(80, 'a') + "\"");
    EXPECT_EQ(Engine::Logger::Quoted(std::string(100'000, 'a')), "\"" + std::string(80, 'a') + "\"... (100000 bytes)");
    // "é" is two bytes: the cut falls before it rather than inside it.
    EXPECT_EQ(Engine::Logger::Quoted(std::string(79, 'a') + "\xC3\xA9z", 80), "\"" + std::string(79, 'a') + "\"... (82 bytes)");
}

} // namespace
